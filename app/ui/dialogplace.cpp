#include "app/ui/dialogplace.h"

#include "app/ui/screenfit.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QVariant>

#include <algorithm>

namespace kes {
namespace {

// A title bar's font: bold, and no smaller than this, whatever the window's (a desktop writes
// its titles at 10 to 12 points, a dialog of the program at 9).
constexpr double kTitlePoints = 12;
constexpr int kTitlePixels = 16;
// The frame's icon and three buttons with their padding, in lines of that font.
constexpr int kTitleBarLines = 8;

constexpr const char* kKept = "kesKeptInView";

// The window a dialog belongs to: the one its chain of owners ends in; null for an ownerless one.
const QWidget* OwnerWindow(const QWidget& dialog)
{
    const QWidget* top = dialog.parentWidget();
    while (top && top->parentWidget())
        top = top->parentWidget();
    return top;
}

// Places its dialog when it is shown and keeps it so while it is (kes::KeepDialogInView).
class DialogKeeper : public QObject {
public:
    explicit DialogKeeper(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

    // As wide as its title needs, about its middle (and after a growth by the program from
    // grownFrom, about the middle it had); when centre, centred on its window and no larger than
    // the screen; inside the screen.
    void Place(bool centre, QSize grownFrom = {})
    {
        if (dialog_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        // The size its layout gives it now, not the one it had before its texts or font changed:
        // a text wrapped anew at its width grew it only after it was put in the middle.
        const QSize before = grownFrom.isValid() ? grownFrom : dialog_.size();
        if (QLayout* layout = dialog_.layout()) {
            placing_ = true;
            layout->activate();
            placing_ = false;
        }
        const Around around = Surroundings();
        QRect outer = dialog_.geometry().marginsAdded(around.frame);
        outer.translate(-(dialog_.width() - before.width()) / 2, -(dialog_.height() - before.height()) / 2);
        const int need =
            std::min(TitleBarWidth(dialog_), around.area.width() - around.frame.left() - around.frame.right());
        if (dialog_.width() < need) {
            dialog_.setMaximumWidth(std::max(dialog_.maximumWidth(), need));
            outer.moveLeft(outer.left() - (need - dialog_.width()) / 2);
            outer.setWidth(need + around.frame.left() + around.frame.right());
        }
        if (centre)
            outer.moveCenter(around.middle);
        const QRect fitted = FitInside(outer, around.area);
        // Moved only once shown: a dialog larger than the screen keeps what its contents need.
        Put(centre ? fitted : QRect(fitted.topLeft(), outer.size()), around.frame);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (placing_ || !dialog_.isVisible())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Not when a minimised dialog comes back: it stays where it was.
            if (!event->spontaneous())
                Place(true);
            break;
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
            Place(false);
            break;
        case QEvent::Resize:
            // The program's resize (its layout's growth), not the user's on the frame.
            if (const auto* resized = static_cast<QResizeEvent*>(event);
                !event->spontaneous() && resized->oldSize().isValid() && resized->oldSize() != resized->size())
                Place(false, resized->oldSize());
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Around {
        QRect area;     // the screen's available area
        QPoint middle;  // where the dialog's middle goes
        QMargins frame; // the dialog's frame
    };

    Around Surroundings() const
    {
        const QWidget* owner = OwnerWindow(dialog_);
        const bool onOwner = owner && owner->isVisible();
        const QRect ownerRect = onOwner ? owner->geometry().marginsAdded(FrameAllowance(owner)) : QRect();
        const QRect area = ScreenArea().Of(onOwner ? ownerRect : dialog_.geometry(), onOwner ? owner : &dialog_);
        return {area, onOwner ? ownerRect.center() : area.center(), FrameAllowance(&dialog_)};
    }

    // The dialog with its frame at outer.
    void Put(const QRect& outer, const QMargins& frame)
    {
        placing_ = true;
        dialog_.setGeometry(outer.marginsRemoved(frame));
        placing_ = false;
    }

    QDialog& dialog_;
    bool placing_ = false;
};

} // namespace

int TitleBarWidth(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(font.pointSizeF(), kTitlePoints));
    else
        font.setPixelSize(std::max(font.pixelSize(), kTitlePixels));
    const QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(window.windowTitle()) + kTitleBarLines * metrics.height();
    if (const QScreen* screen = window.screen())
        width = std::min(width, screen->availableGeometry().width());
    return width;
}

void KeepDialogInView(QDialog& dialog)
{
    if (dialog.property(kKept).toBool())
        return;
    dialog.setProperty(kKept, true);
    auto* keeper = new DialogKeeper(dialog);
    dialog.installEventFilter(keeper);
    // Its first show, whose event came before the keeper.
    if (dialog.isVisible())
        keeper->Place(true);
}

} // namespace kes
