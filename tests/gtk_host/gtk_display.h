#pragma once
// The tests' own Xvfb display for GTK in this process: started on the first call and kept until
// the process ends (GTK keeps its connection; losing it would end the process).
namespace gtk_test {

// True when GTK is initialised on it; false when Xvfb is not installed or did not start.
bool OpenTestDisplay();

}  // namespace gtk_test
