// The program block: the application object with the program's title, the
// program-wide windows, and the message loop until the main window closes.
#pragma once

int RunProgram(int argc, char** argv);

// What start-up needs before the windows: the program folder's stream
// classes, the settings' start values, and the hooks that bring the
// messages and beeps of the language loader, the document core and the
// range generator library to the user.
void PrepareProgram();
