#pragma once
// An up-down: two arrows and the Up and Down keys that step something beside it (the state box
// the state up-down steps). It holds no value and takes no typing: what it steps shows where it
// stands.
#include <QAbstractSpinBox>

#include <functional>

namespace kes {

class UpDown : public QAbstractSpinBox {
public:
    explicit UpDown(QWidget* parent = nullptr);
    // A step: +1 up, -1 down. Its creator connects it.
    std::function<void(int)> OnStep;

    void stepBy(int steps) override;
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace kes
