#pragma once

#include <QApplication>

/// Gives the whole program its dark look: the window's controls, menus and dialogs.
void applyLook(QApplication& application);
