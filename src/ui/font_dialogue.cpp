/*
 * Runs a modal font dialogue and hands each confirmed font, its size clamped, to the caller's
 * function.
 */
#include "ui/font_dialogue.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int kFontSizeMin = 6;
constexpr int kFontSizeMax = 14;
}  // namespace

void ChooseFont(QWidget* parent, const QFont& current,
                const std::function<void(const QFont&)>& apply)
{
    QFontDialog dialog(current, parent);
    // Qt's own widget dialogue is asked for because its button box is looked up below to take the
    // Apply button.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const auto applyChosen = [&dialog, &apply] {
        QFont chosen = dialog.currentFont();
        // A size of 20 becomes 14, and 4 becomes 6.
        chosen.setPointSize(std::clamp(chosen.pointSize(), kFontSizeMin, kFontSizeMax));
        apply(chosen);
    };
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        QObject::connect(buttons->addButton(QDialogButtonBox::Apply), &QPushButton::clicked,
                         &dialog, applyChosen);
    if (dialog.exec() == QDialog::Accepted) applyChosen();
}
