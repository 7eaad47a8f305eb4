#include "app/ui/updown.h"

#include <QLineEdit>

namespace kes {

UpDown::UpDown(QWidget* parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Typed keys other than the arrows go to its empty text, which takes none.
    lineEdit()->setReadOnly(true);
    lineEdit()->setText(QString());
}

void UpDown::stepBy(int steps)
{
    if (steps != 0 && OnStep)
        OnStep(steps > 0 ? 1 : -1);
}

QSize UpDown::sizeHint() const
{
    // The arrows alone.
    QSize s = QAbstractSpinBox::sizeHint();
    s.setWidth(minimumSizeHint().width());
    return s;
}

QAbstractSpinBox::StepEnabled UpDown::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

} // namespace kes
