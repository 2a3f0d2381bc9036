#pragma once

#include <QStringList>

class Tfm_main;

/// Adds the files and folders named on the command line (every argument after the program's
/// own name; a relative path is taken from the current folder) through the intake of dropped
/// sources, as the desktop's "Open with" passes them. Without such arguments nothing happens.
void openCommandLineSources(Tfm_main& window, const QStringList& arguments);
