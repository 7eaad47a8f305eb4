/*
 * Shows a state picture in a framed panel, turned black and white and enlarged, with its size
 * written below it, or a "[None]" caption when there is no picture. It also fills a combo with the
 * bit pictures and lets the user load a picture file. Show changes the picture it is given through
 * its image, so the caller's picture ends up monochrome too.
 */
#include "app/dialogs/picturepanel.h"

#include "app/dialogs/dialogcontext.h"
#include "app/dialogs/settingsdialog.h"
#include "app/ui/msgtable.h"
#include "app/ui/picturechoice.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/lxstatebmp.h"
#include "platform/codepage.h"
#include "platform/gdi.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QStackedLayout>

#include <algorithm>

namespace kes {
namespace {

constexpr int kMsgNone = 602;          // "[None]"
constexpr int kMsgPictureUnread = 944; // the picture could not be read

// "[None]" in the language in force (the English words without a message table).
QString NoneText()
{
    const QString text = Msg(kMsgNone);
    return text.isEmpty() ? QStringLiteral("[None]") : text;
}

} // namespace

PicturePanel::PicturePanel(QWidget* parent)
{
    PanelPic = Named(new QFrame(parent), "PanelPic");
    PanelPic->setFrameShape(QFrame::StyledPanel);
    PanelPic->setMinimumSize(120, 72);
    auto* stack = new QStackedLayout(PanelPic);
    // StackAll keeps both labels over the same area, so the caption is drawn across the empty
    // image.
    stack->setStackingMode(QStackedLayout::StackAll);
    caption_ = new QLabel(NoneText(), PanelPic);
    caption_->setAlignment(Qt::AlignCenter);
    ImgPic = Named(new QLabel(PanelPic), "ImgPic");
    ImgPic->setAlignment(Qt::AlignCenter);
    SetComponentClass(ImgPic, "");
    stack->addWidget(ImgPic);
    stack->addWidget(caption_);
    LabPic = Named(new QLabel(parent), "LabPic");
    SetComponentClass(LabPic, "");
}

void PicturePanel::MakeMonochrome(TBitmap& picture)
{
    QImage& img = picture.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The colour value is 0x00BBGGRR: blue weighs most.
            const TColor c = FromQRgb(img.pixel(x, y));
            // A value above 0x7FFFFF has a blue byte of 0x80 or more. So pure red 0x0000FF and
            // pure green 0x00FF00 turn black, while light grey 0xC0C0C0 turns white.
            img.setPixel(x, y, ToQRgb(c > 0x7FFFFF ? clWhite : clBlack));
        }
}

void PicturePanel::ShowNone()
{
    ImgPic->clear();
    LabPic->clear();
    caption_->setText(NoneText());
}

void PicturePanel::Show(TBitmap& picture)
{
    // An empty picture clears the image and its size and shows "[None]" again.
    if (picture.Empty()) {
        ShowNone();
        return;
    }
    MakeMonochrome(picture);
    LabPic->setText(QStringLiteral("[ %1 x %2 ]").arg(picture.Width()).arg(picture.Height()));
    caption_->clear();
    // Panel pictures are small: shown enlarged by whole pixels where the panel has room.
    const QSize room = PanelPic->contentsRect().size();
    // Example: a 118 by 70 room and a 32 by 16 picture give min(3, 4) = 3. A picture wider than
    // the room gives 0, which is raised to 1, and a tiny picture stops at 4.
    const int scale = std::clamp(std::min(room.width() / picture.Width(), room.height() / picture.Height()), 1, 4);
    ImgPic->setPixmap(QPixmap::fromImage(picture.Image().scaled(picture.Width() * scale, picture.Height() * scale)));
}

QString PicturePanel::Caption() const { return caption_->text(); }

void FillBitPictureBox(QComboBox* box)
{
    box->clear();
    box->setIconSize(QSize(16, 16));
    // There is one icon per bit picture and no text, so an item's index is the picture's number.
    for (int i = 0; i < kBitPictures; ++i) {
        TBitmap pic;
        ShowBitPicture(pic, static_cast<std::uint8_t>(i), 1, 1);
        box->addItem(QIcon(QPixmap::fromImage(pic.Image())), QString());
    }
    box->setCurrentIndex(0);
}

bool ChooseStatePicture(DialogContext& ctx, QWidget* parent, TBitmap& picture)
{
    QString file;
    // A cancelled choice returns false and leaves picture unchanged.
    if (!ChooseBitmapFile(ctx.Ask, parent, ctx.BmpFolder, file, QStringLiteral("BmpDlg")))
        return false;
    TBitmap loaded;
    if (!loaded.LoadFromFile(QStringToAnsi(file))) {
        ShowError(ctx.Ask, Msg(kMsgPictureUnread) + QStringLiteral("\n") + file);
        return false;
    }
    // The picture is replaced only once the file has loaded; a failed load reports the file name
    // and keeps the old picture.
    picture = loaded;
    return true;
}

} // namespace kes
