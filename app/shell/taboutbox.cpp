/*
 * Builds the about dialog: a sunken panel whose grid puts the program icon beside the name,
 * notice, description and a clickable link label, with the OK button to its right. Each show fills
 * the captions in the box's language, then appends the version to the name and loads the icon from
 * the program folder. Clicking the link turns it to the visited colour and hands the page to the
 * opener, whose failure callback reports through the prompt.
 */
#include "app/shell/taboutbox.h"

#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace kes {
const char* const kProductPageUrl = "https://kestrova.example/";
} // namespace kes

namespace {

constexpr int kMsgPageNotShown = 1100; // "The product page could not be shown:"

// A label that acts as a link: blue and underlined, a hand cursor, purple once visited.
class LinkLabel : public QLabel {
public:
    LinkLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        SetColour(QStringLiteral("#0000ff"));
        // Its caption comes from the caption file like a plain label's.
        kes::SetComponentClass(this, "TLabel");
    }
    void SetColour(const QString& colour)
    {
        setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;").arg(colour));
    }

protected:
    // Only the left button fires the callback, and the press is not passed on to QLabel.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Every widget is made with the panel or the box as parent, so the dialog owns and deletes them.
TAboutBox::TAboutBox(QWidget* owner, int langIndex, kes::FileOpener& opener, kes::Prompt& ask)
    : QDialog(owner), langIndex_(langIndex), opener_(opener), ask_(ask)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // The design's size, grown by the layout to what its texts need in the window's face.
    resize(404, 118);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    kes::SetComponentClass(panel, "TFrame");
    ProgramIcon = NamedLabel(panel, "ProgramIcon", QString());
    ProgramIcon->setFixedSize(33, 33);
    ProgramIcon->setScaledContents(true);
    kes::SetComponentClass(ProgramIcon, "TImage");
    ProductName = NamedLabel(panel, "ProductName", QStringLiteral("Kestrova"));
    Copyright = NamedLabel(panel, "Copyright", QStringLiteral("Copyright (C) the Kestrova developers"));
    Label3 = NamedLabel(panel, "Label3", QStringLiteral("Design tool for monochrome operator panels"));
    auto* link = new LinkLabel(panel, [this] { Label1Click(); });
    link->setObjectName(QStringLiteral("Label1"));
    link->setText(QString::fromLatin1(kes::kProductPageUrl));
    Label1 = link;

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(1);
    // The icon spans rows 0 to 2 at the top of column 0; column 1, which stretches, holds the four
    // text rows.
    grid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Copyright, 1, 1);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Label1, 3, 1);
    grid->setColumnStretch(1, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    QObject::connect(OKButton, &QPushButton::clicked, this, [this] { accept(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(panel, 1);
    layout->addWidget(OKButton, 0, Qt::AlignBottom);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The captions are set after the base show, again on each show of the box.
    FormShow();
}

void TAboutBox::FormShow()
{
    TranslateForm(this, langIndex_);
    ProductName->setText(ProductName->text() + QStringLiteral(" ") + QLatin1String(KES_VERSION));
    ProgramIcon->setPixmap(QIcon(kes::AnsiToQString(kes::AppDir() + "Kestro.ico")).pixmap(33, 33));
}

void TAboutBox::Label1Click()
{
    // The visited colour stays for as long as the box lives.
    static_cast<LinkLabel*>(Label1)->SetColour(QStringLiteral("#800080"));
    // The prompt, not the box, says it: the verdict may come once the box is closed.
    const QString page = QString::fromLatin1(kes::kProductPageUrl);
    // The callback holds the prompt reference and a copy of the page, nothing of the box, so a
    // verdict that comes after the box is gone still works while the prompt lives.
    opener_.Open(page, [&ask = ask_, page](const QString& why) {
        // The error gives the message, the page and the opener's reason on three lines.
        kes::ShowError(ask, kes::Msg(kMsgPageNotShown) + QLatin1Char('\n') + page + QLatin1Char('\n') + why);
    });
}
