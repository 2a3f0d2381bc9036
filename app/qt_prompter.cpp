#include "app/qt_prompter.h"

#include <QMessageBox>

namespace {

constexpr const char* kCaption = "Video Converter";

}  // namespace

void QtPrompter::warning(const std::string& text) {
  QMessageBox::warning(parent_, kCaption, QString::fromStdString(text));
}

void QtPrompter::information(const std::string& text) {
  QMessageBox::information(parent_, kCaption, QString::fromStdString(text));
}

void QtPrompter::error(const std::string& text) {
  QMessageBox::critical(parent_, kCaption, QString::fromStdString(text));
}

Answer QtPrompter::confirm(const std::string& text) {
  const auto button = QMessageBox::question(parent_, kCaption, QString::fromStdString(text),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtPrompter::question(const std::string& text) {
  QMessageBox box(QMessageBox::Information, kCaption, QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}
