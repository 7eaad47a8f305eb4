#pragma once
// A panel of the main window's status bar: a sunken frame with one line of text, as wide as its
// designed width, wider for a text that needs it, narrower on a small screen down to what its
// text needs. Its size follows the widest text since it was last empty, so a new text lays the
// bar out again only when it needs more room: the object panel changes with every step of an
// object, and a bar laid out anew lays out the whole main window and paints every panel.
#include <QFrame>
#include <QString>

namespace kes {

class StatusPanel : public QFrame {
public:
    StatusPanel(int width, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text's width with the frame and margins; 0 without a text.
    int TextWidth(const QString& text) const;

    int width_;
    int widest_ = 0; // the widest text's width since the panel was last empty
    QString text_;
};

} // namespace kes
