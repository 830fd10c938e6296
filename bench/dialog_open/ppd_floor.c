/* The floor for opening the print dialog: what any dialog does with a printer's PPD and nothing
   more (open it, mark its defaults, check the marks for conflicts). Usage: ppd_floor FILE.ppd */
#include <cups/ppd.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: ppd_floor FILE.ppd\n");
    return 2;
  }
  ppd_file_t* ppd = ppdOpenFile(argv[1]);
  if (ppd == NULL) {
    fprintf(stderr, "ppd_floor: cannot open %s\n", argv[1]);
    return 1;
  }
  ppdMarkDefaults(ppd);
  const int conflicts = ppdConflicts(ppd);
  ppdClose(ppd);
  return conflicts < 0;
}
