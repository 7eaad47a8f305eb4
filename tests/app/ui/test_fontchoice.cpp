// A font dialog opened on a font shows the face that font is drawn in, so that OK untouched
// chooses it again: in every family installed, for each weight and slant the family has, and for
// a panel object's font, whose face may not be installed. The dialog looks a style up by name and
// took the family's first for a font naming none it lists (DejaVu Serif's "Condensed Italic" for a
// regular font, which the family calls "Book").
#include "app/ui/fontchoice.h"

#include "app/ui/prompt.h"
#include "platform/gdi.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace kes {
namespace {

// What the eye sees of a font: the face drawn and its size.
auto Drawn(const QFont& font)
{
    const QFontInfo i(font);
    return std::tuple(i.family().toStdString(), i.styleName().toStdString(), i.pointSize(), i.weight(), i.italic());
}

TEST(FontChoice, ADialogOpenedOnAFontChoosesTheFaceItIsDrawnInOnOkUntouched)
{
    QFontDialog dialog;
    int looked = 0;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // Each weight and slant the family lists, asked as a window asks for its font: by family,
        // size, weight and slant, with no style's name.
        std::set<std::pair<int, bool>> kinds;
        for (const QString& style : QFontDatabase::styles(family))
            kinds.emplace(QFontDatabase::weight(family, style), QFontDatabase::italic(family, style));
        for (const auto& [weight, italic] : kinds) {
            QFont font(family, 9, weight, italic);
            if (QFontInfo(font).family() != family)
                continue;
            SCOPED_TRACE(family.toStdString() + " weight " + std::to_string(weight) + (italic ? " italic" : ""));
            ++looked;
            dialog.setCurrentFont(InListedStyle(font));
            EXPECT_EQ(Drawn(dialog.currentFont()), Drawn(font));
            EXPECT_EQ(dialog.currentFont().family(), family);
        }
    }
    EXPECT_GT(looked, 0);
}

// A panel object's font dialog opens on the family its face is drawn in and, OK untouched, leaves
// the font as it was, its face's name included: for a face not installed here ("Times New Roman")
// it showed no family and OK renamed the font "Sans Serif".
TEST(FontChoice, AnObjectsFontDialogLeavesTheFontAsItWasOnOkUntouched)
{
    const struct {
        const char* name;
        int size;
        std::uint8_t style;
    } cases[] = {
        {"Times New Roman", 9, 0},
        {"Arial", 12, fsBold},
        {"Courier New", 10, fsItalic | fsUnderline},
        {"DejaVu Sans", 8, fsBold | fsItalic | fsStrikeOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFont font;
        font.Name = c.name;
        font.Size = c.size;
        font.Style = c.style;
        ScriptedPrompt prompt;
        QString shown;
        prompt.onExec = [&](QDialog& d) {
            shown = dynamic_cast<QFontDialog&>(d).currentFont().family();
            d.accept();
        };
        ASSERT_TRUE(ChooseFont(prompt, nullptr, font));
        EXPECT_EQ(shown.toStdString(), FaceFamily(c.name).toStdString());
        EXPECT_EQ(font.Name, c.name);
        EXPECT_EQ(font.Size, c.size);
        EXPECT_EQ(font.Style, c.style);
    }
}

// A font whose family is not installed, or that already names a style its family lists, is
// left as it is.
TEST(FontChoice, AFontOfNoInstalledFamilyOrOfAListedStyleIsLeftAsItIs)
{
    const QFont missing(QStringLiteral("No Such Family Here"), 9);
    EXPECT_EQ(InListedStyle(missing), missing);
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    const QStringList styles = QFontDatabase::styles(family);
    ASSERT_FALSE(styles.isEmpty());
    QFont named(family, 9);
    named.setStyleName(styles.back());
    EXPECT_EQ(InListedStyle(named).styleName(), styles.back());
}

} // namespace
} // namespace kes
