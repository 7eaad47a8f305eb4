/*
 * A framed one-line panel that widens to the widest text shown since it was last empty, so only a
 * wider text lays the bar out again; a font change measures it anew.
 */
#include "app/shell/statuspanel.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kes {

namespace {

constexpr int kMargin = 2;     // between the frame and the text, each side
constexpr int kNarrowest = 40; // a panel with a text on a small screen

} // namespace

StatusPanel::StatusPanel(int width, QWidget* parent) : QFrame(parent), width_(width) {}

int StatusPanel::TextWidth(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    // For example, a 60-pixel text in a 1-pixel frame needs 60 + 2*(1+2) = 66.
    return fontMetrics().horizontalAdvance(text) + 2 * (frameWidth() + kMargin);
}

QSize StatusPanel::sizeHint() const
{
    return {std::max(width_, widest_), fontMetrics().height() + 2 * (frameWidth() + kMargin)};
}

QSize StatusPanel::minimumSizeHint() const
{
    // With width_ 100: no text allows 40, a widest of 70 allows 70, a widest of 150 allows 100
    // while the hint asks 150.
    return {std::min(width_, std::max(kNarrowest, widest_)), sizeHint().height()};
}

void StatusPanel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // An empty text resets the widest to 0 so the panel can shrink back; otherwise it only grows.
    const int widest = text.isEmpty() ? 0 : std::max(widest_, TextWidth(text));
    if (widest != widest_) {
        widest_ = widest;
        updateGeometry();
    }
    update();
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.drawText(contentsRect().adjusted(kMargin, 0, -kMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

void StatusPanel::changeEvent(QEvent* event)
{
    // Another font measures the text anew.
    if (event->type() == QEvent::FontChange) {
        widest_ = TextWidth(text_);
        updateGeometry();
    }
    QFrame::changeEvent(event);
}

} // namespace kes
