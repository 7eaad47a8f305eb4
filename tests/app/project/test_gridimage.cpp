// A panel whose pixels are two picture pixels wide (or wide and high) gets the same page from
// the editor as one of square pixels: every kind, placed as the page editor places a new one
// and given a picture or text where it shows one, draws the same page image and stores the
// same records at grid 2 x 1 and 2 x 2 as at grid 1. A kind that draws, grows its picture by
// the grid and draws again must bring the picture back to panel pixels, not cut it to its
// top-left corner.
#include "app/project/pgdataenc.h"
#include "objects/lxstatebmp.h"
#include "objects/tgeom.h"
#include "objects/tlight.h"
#include "objects/tlxbtn.h"
#include "objects/tmsgtxt.h"
#include "objects/tstbmp.h"
#include "pgrectest.h"
#include "test_pgread_env.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>

namespace kes {
namespace {

constexpr int kPanelW = 128;
constexpr int kPanelH = 64;

struct PageOut {
    int PanelW = 0; // the object's box in panel pixels
    int PanelH = 0;
    Bytes Image;   // the page's band image after the object drew itself into it
    Bytes Records; // the page as compile stores it
};

// A picture file of 12 x 10 panel pixels, neither symmetric nor a whole number of bands high.
std::string PictureFile(const QTemporaryDir& dir)
{
    TBitmap pic(12, 10);
    TCanvas& c = *pic.Canvas();
    c.Rectangle(0, 0, 12, 10);
    c.MoveTo(1, 1);
    c.LineTo(9, 8);
    c.SetPixel(10, 2, clBlack);
    const std::string path = dir.filePath("pic.bmp").toStdString();
    EXPECT_TRUE(pic.SaveToFile(path));
    return path;
}

// What the settings dialogs give the kinds that show a picture or texts of their own.
void Dress(TLxObj& obj, const std::string& picture)
{
    bool loaded = true;
    if (auto* s = dynamic_cast<TStBmp*>(&obj))
        loaded = s->BmpLoad(picture, 12, 10);
    if (auto* s = dynamic_cast<TStateBmpObj*>(&obj))
        loaded = s->BmpLoad(picture, 12, 10);
    EXPECT_TRUE(loaded);
    if (auto* l = dynamic_cast<TLight*>(&obj))
        l->TxtList = {"On", "Off"};
    if (auto* b = dynamic_cast<TLxBtn*>(&obj))
        b->TxtList = {"Run", "Stop"};
    if (auto* m = dynamic_cast<TMsgTxt*>(&obj))
        m->Messages = {"Shut", "Open"};
    obj.BmpRePaint();
}

// One new object of kind on a page of the grid; a box in panel pixels given (above 0) sets its
// size, for the kinds whose new size the factory does not grow by the grid.
PageOut PageOf(ObjKind kind, int gw, int gh, const std::string& picture, int boxW = 0, int boxH = 0)
{
    test::PageFixture f;
    f.state.GridWidth = gw;
    f.state.GridHeight = gh;
    f.page.GridWidth = gw;
    f.page.GridHeight = gh;
    f.page.Zoom = 2;
    const int unitW = f.page.Zoom * gw;
    const int unitH = f.page.Zoom * gh;
    DrawState draw; // a figure: a filled circle over 34 x 25 panel pixels
    draw.ToolSubType = GeomCirF;
    draw.DownPt = TPoint{6 * unitW, 5 * unitH};
    draw.CurPt = TPoint{40 * unitW, 30 * unitH};
    TLxObj* obj =
        PlaceNewObj(f.page, *f.env, kind, draw.DownPt.x, draw.DownPt.y, draw, kPanelW * unitW, kPanelH * unitH);
    PageOut out;
    if (!obj) {
        ADD_FAILURE() << "not placed";
        return out;
    }
    if (boxW > 0) {
        obj->SetWidth(boxW * unitW);
        obj->SetHeight(boxH * unitH);
    }
    Dress(*obj, picture);
    out.PanelW = obj->Width / unitW;
    out.PanelH = obj->Height / unitH;
    out.Image.assign(kPanelW * kPanelH / 8, 0);
    obj->PaintData(kPanelW, kPanelH, out.Image);
    RecEncodeEnv enc;
    enc.MainFont = f.env->MainFont;
    PgDataChx(f.page, out.Records, 0, kEncFile, &f.page.ObjList, enc);
    return out;
}

TEST(GridImage, EveryKindGivesThePageItGivesAtGrid1)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string picture = PictureFile(dir);
    for (const ObjKind kind : AllObjKinds()) {
        const PageOut one = PageOf(kind, 1, 1, picture);
        for (auto [gw, gh] : {std::pair{2, 1}, std::pair{2, 2}}) {
            SCOPED_TRACE(std::string(KindFacts(kind).ClassName) + " at grid " + std::to_string(gw) + " x " +
                         std::to_string(gh));
            PageOut two = PageOf(kind, gw, gh, picture);
            if (two.PanelW != one.PanelW || two.PanelH != one.PanelH)
                two = PageOf(kind, gw, gh, picture, one.PanelW, one.PanelH);
            ASSERT_EQ(two.PanelW, one.PanelW);
            ASSERT_EQ(two.PanelH, one.PanelH);
            int differ = 0;
            for (std::size_t i = 0; i < one.Image.size(); ++i)
                differ += std::popcount(static_cast<unsigned>(one.Image[i] ^ two.Image[i]));
            EXPECT_EQ(differ, 0) << "panel pixels of the page image";
            EXPECT_EQ(test::ToHex(two.Records), test::ToHex(one.Records));
        }
    }
}

} // namespace
} // namespace kes
