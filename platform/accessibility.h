// What screen readers are told about the program's own widgets.
#pragma once

// Installs, once per process, the accessibility factories of every widget of ours that a
// stock interface would describe wrongly. The application object calls it at start.
void InstallAccessibleFactories();
