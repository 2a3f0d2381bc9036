/*
 * Shows the Prompter's message boxes under one caption, modal to the parent once it is set.
 * Notices go through noticeBox so their text can be selected. The two yes/no questions differ only
 * in icon: confirm shows the standard question icon and question the information icon.
 */
#include "app/qt_prompter.h"

#include <QMessageBox>

namespace {

constexpr const char* kCaption = "Video Converter";

}  // namespace

std::unique_ptr<QMessageBox> noticeBox(QWidget* parent, QMessageBox::Icon icon,
                                       const std::string& text) {
  auto box = std::make_unique<QMessageBox>(icon, kCaption, QString::fromStdString(text),
                                           QMessageBox::Ok, parent);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return box;
}

void QtPrompter::warning(const std::string& text) {
  noticeBox(parent_, QMessageBox::Warning, text)->exec();
}

void QtPrompter::information(const std::string& text) {
  noticeBox(parent_, QMessageBox::Information, text)->exec();
}

void QtPrompter::error(const std::string& text) {
  noticeBox(parent_, QMessageBox::Critical, text)->exec();
}

Answer QtPrompter::confirm(const std::string& text) {
  const auto button = QMessageBox::question(parent_, kCaption, QString::fromStdString(text),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  // Both default to No, so Enter answers No, and any close other than Yes also gives No.
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtPrompter::question(const std::string& text) {
  QMessageBox box(QMessageBox::Information, kCaption, QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}
