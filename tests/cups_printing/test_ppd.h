/*
 * Builds the text of a PPD file for the job-option and family tests. TestPPD returns one string:
 * fixed header keywords, then extra_header, then the option groups. A test can therefore add
 * header keywords ahead of the options, or replace the quoted "Acme" manufacturer. Each UI option
 * has a default and at least one other choice, so marking a non-default choice can be seen by the
 * code that reads marks.
 */
#pragma once
// A small printer description for the host panes and the job options: installed options, paper
// size, two-sided printing, and two options no device pane claims, of which a transparency
// excludes two-sided printing.
#include <string>

namespace cups_test {

// extra_header is inserted as written and must end in a newline so the next keyword starts its own
// line; empty gives the plain description.
inline std::string TestPPD(const std::string& extra_header = "") {
  // The two UIConstraints lines state the transparency and long-edge exclusion in both directions,
  // so whichever is marked second conflicts. PaperDimension is in points (595 by 842 for A4), and
  // ImageableArea leaves 12 points on every side; for A4, 595 minus 583 and 842 minus 830.
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n"
         "*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"HOSTTEST.PPD\"\n"
         "*Manufacturer: \"Acme\"\n"
         "*Product: \"(Acme Host Test)\"\n"
         "*ModelName: \"Acme Host Test\"\n"
         "*ShortNickName: \"Acme Host Test\"\n"
         "*NickName: \"Acme Host Test\"\n"
         "*PSVersion: \"(3010.000) 0\"\n" +
         extra_header +
         "*OpenGroup: InstallableOptions/Installable Options\n"
         "*OpenUI *Option8/Hard Disk: PickOne\n"
         "*DefaultOption8: Installed\n"
         "*Option8 NotInstalled/Not Installed: \"\"\n"
         "*Option8 Installed/Installed: \"\"\n"
         "*CloseUI: *Option8\n"
         "*CloseGroup: InstallableOptions\n"
         "*UIConstraints: *MediaType Transparency *Duplex DuplexNoTumble\n"
         "*UIConstraints: *Duplex DuplexNoTumble *MediaType Transparency\n"
         "*OpenUI *PageSize/Page Size: PickOne\n"
         "*DefaultPageSize: A4\n"
         "*PageSize A4/A4: \"\"\n"
         "*PageSize Letter/Letter: \"\"\n"
         "*CloseUI: *PageSize\n"
         "*OpenUI *PageRegion/Page Region: PickOne\n"
         "*DefaultPageRegion: A4\n"
         "*PageRegion A4/A4: \"\"\n"
         "*PageRegion Letter/Letter: \"\"\n"
         "*CloseUI: *PageRegion\n"
         "*DefaultImageableArea: A4\n"
         "*ImageableArea A4/A4: \"12 12 583 830\"\n"
         "*ImageableArea Letter/Letter: \"12 12 600 780\"\n"
         "*DefaultPaperDimension: A4\n"
         "*PaperDimension A4/A4: \"595 842\"\n"
         "*PaperDimension Letter/Letter: \"612 792\"\n"
         "*OpenUI *Duplex/Two-Sided: PickOne\n"
         "*DefaultDuplex: None\n"
         "*Duplex None/Off: \"\"\n"
         "*Duplex DuplexNoTumble/Long Edge: \"\"\n"
         "*CloseUI: *Duplex\n"
         "*OpenUI *MediaType/Media Type: PickOne\n"
         "*DefaultMediaType: Plain\n"
         "*MediaType Plain/Plain: \"\"\n"
         "*MediaType Transparency/Transparency: \"\"\n"
         "*CloseUI: *MediaType\n"
         "*OpenUI *OutputBin/Output Bin: PickOne\n"
         "*DefaultOutputBin: Upper\n"
         "*OutputBin Upper/Upper: \"\"\n"
         "*OutputBin Lower/Lower: \"\"\n"
         "*CloseUI: *OutputBin\n"
         "*OpenUI *ARCMode/Color Mode: PickOne\n"
         "*DefaultARCMode: Auto\n"
         "*ARCMode Auto/Automatic: \"\"\n"
         "*ARCMode Gray/Black and White: \"\"\n"
         "*CloseUI: *ARCMode\n";
}

}  // namespace cups_test
