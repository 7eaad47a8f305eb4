// A dialog opens centred on the window it belongs to with the size it ends with, whatever its
// font: texts and a font set as it is shown (as the caption translator sets them) make its layout
// wrap anew at its width, and a larger font makes it larger than it was when it was put in the
// middle. Such a dialog stood up to 17 pixels below the middle, where the desktop's fonts were
// wider than the ones the dialogs were laid out with.
#include "app/ui/dialogplace.h"
#include "app/ui/screenfit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kes {
namespace {

constexpr const char* kShort = "Units";
const QString kLong = QStringLiteral("The unit shown beside the value, in the panel font the value takes, and the way "
                                     "it is placed: before the value, after it, or above it");

struct Placed {
    QRect dialog; // with its frame
    QRect middle; // that size, centred on the window and inside the screen
};

// A window of the screen's left part, and a dialog of it whose label wraps; change runs as the
// dialog is kept in view, as the translator does once it is shown.
Placed Open(const std::function<void(QDialog&, QLabel&)>& change)
{
    QWidget window;
    window.setGeometry(12, 40, 500, 420);
    window.show();
    QDialog dialog(&window);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromLatin1(kShort), &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    dialog.setWindowTitle(QString::fromLatin1(kShort));
    dialog.show();
    KeepDialogInView(dialog);
    change(dialog, *label);
    QApplication::processEvents();
    const QRect area = dialog.screen()->availableGeometry();
    Placed seen;
    seen.dialog = dialog.geometry().marginsAdded(FrameAllowance(&dialog));
    QRect centred(QPoint(), seen.dialog.size());
    centred.moveCenter(window.geometry().marginsAdded(FrameAllowance(&window)).center());
    seen.middle = FitInside(centred, area);
    return seen;
}

TEST(DialogPlace, ADialogWhoseLayoutGrowsAsItIsShownStandsInTheMiddleWithItsFinalSize)
{
    const struct {
        const char* name;
        std::function<void(QDialog&, QLabel&)> change;
    } cases[] = {
        {"a longer text, then the title",
         [](QDialog& d, QLabel& l) {
             l.setText(kLong);
             d.setWindowTitle(QStringLiteral("Units of the value"));
         }},
        {"a larger font",
         [](QDialog& d, QLabel&) {
             QFont larger = d.font();
             larger.setPointSize(larger.pointSize() * 2);
             d.setFont(larger);
         }},
        {"a longer text and a larger font",
         [](QDialog& d, QLabel& l) {
             l.setText(kLong);
             QFont larger = d.font();
             larger.setPointSize(larger.pointSize() + 4);
             d.setFont(larger);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placed seen = Open(c.change);
        const QPoint off = seen.dialog.topLeft() - seen.middle.topLeft();
        EXPECT_LE(off.manhattanLength(), 1) << "off the middle by " << off.x() << ", " << off.y();
    }
}

} // namespace
} // namespace kes
