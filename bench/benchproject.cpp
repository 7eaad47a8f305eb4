/*
 * Builds sample projects and pages of object records for the benchmarks. A BenchProject loads the
 * model and machine lists, picks a machine and panel model, and sizes the memory image. Page
 * places objects through the object factory as the editor does, sets their texts and encodes them
 * with the page record encoder. StartOnModel instead starts the real main window over a document
 * and gives it pages that are already encoded.
 */
#include "benchproject.h"

#include "app/project/memimage.h"
#include "app/project/pgdatastr.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/ui/prompt.h"
#include "objects/tgeom.h"
#include "objects/tlight.h"
#include "objects/tlxbtn.h"
#include "objects/tmsgtxt.h"
#include "objects/tsttxt.h"
#include "platform/fileio.h"

#include <algorithm>

namespace kes::bench {

namespace {

// The shape tools in turn for the geometry objects.
constexpr TGeomType kShapes[] = {GeomLine,  GeomRect,  GeomRectF,  GeomCir, GeomCirF,
                                 GeomCurve, GeomChord, GeomChordF, GeomPie, GeomPieF};

// An empty appDir means the build's program directory with a trailing slash; any other appDir is
// used as given, so the caller supplies its slash.
std::string ProgramDir(const std::string& appDir) { return appDir.empty() ? std::string(KES_BIN_DIR) + "/" : appDir; }

// Set 0 tags no text; set s > 0 puts two letters of its own before every text.
std::string TextTag(int textSet)
{
    if (textSet <= 0)
        return {};
    // Sets repeat after 676: set 1 gives "Aa", set 27 gives "Ba", and set 677 gives "Aa" again.
    const int s = (textSet - 1) % (26 * 26);
    return {static_cast<char>('A' + s / 26), static_cast<char>('a' + s % 26)};
}

// The texts a user gives the kinds that show text, as their settings dialogs would.
void Dress(TLxObj& obj, int n, const std::string& tag)
{
    // Keeps at most three digits, so object 1234 is numbered "234".
    const std::string number = std::to_string(n % 1000);
    if (auto* t = dynamic_cast<TStTxt*>(&obj)) {
        t->SetStatic_Txt({tag + "Pump " + number, tag + "Level"}, t->Picture.Canvas()->Font);
    } else if (auto* m = dynamic_cast<TMsgTxt*>(&obj)) {
        m->SetStateNum(2);
        m->Messages = {tag + "Valve " + number + " closed", tag + "Valve " + number + " open"};
    } else if (auto* b = dynamic_cast<TLxBtn*>(&obj)) {
        b->TxtList = {tag + "Run " + number, tag + "Stop"};
    } else if (auto* l = dynamic_cast<TLight*>(&obj)) {
        l->SetStateNum(3);
        l->TxtList = {tag + "Low", tag + "Mid", tag + "High"};
    } else {
        // Kinds without texts keep their factory defaults and are not repainted.
        return;
    }
    // Repaints so the object's picture shows the texts just set.
    obj.BmpRePaint();
}

} // namespace

std::vector<ObjKind> StoredKinds()
{
    std::vector<ObjKind> k;
    for (const ObjKind kind : AllObjKinds())
        if (KindFacts(kind).Record != RecordForm::None)
            k.push_back(kind);
    return k;
}

TKhm& StartOnModel(ProjectDoc& doc, ScriptedPrompt& prompt, int model, const std::vector<Bytes>& pages)
{
    StartupOptions options;
    options.splashMillis = 0;
    options.prompt = &prompt;
    // SelectMachine must come before LoadModelData, and the header records and memory image are
    // reset only after the model is loaded, so the image is sized for this model.
    TKhm& k = *StartUp(doc, options).window;
    doc.MachineId = 3;
    doc.PanelModelIndex = static_cast<std::int16_t>(model);
    k.LxType()->SelectMachine();
    k.LxType()->LoadModelData();
    doc.ResetHeaderRecords();
    ResetMemoryImage(doc);
    // Each Bytes becomes one page record with no title.
    for (const Bytes& records : pages) {
        auto rec = std::make_unique<PgDataStr>();
        rec->Data = records;
        doc.PgDataList.push_back(std::move(rec));
    }
    k.SetEditMode(Editing::Pages);
    // Marks the project as open and unmodified, as if freshly loaded.
    doc.Opened = 1;
    doc.Modified = 0;
    return k;
}

BenchProject::BenchProject(int modelIndex, int variant, std::int16_t machineId, const std::string& appDir)
{
    // The global program folder and the document's AppDir name the same folder.
    SetAppDir(ProgramDir(appDir));
    doc.AppDir = ProgramDir(appDir);
    core = std::make_unique<LxTypeCore>(doc);
    core->LoadModelList();
    core->LoadMachineList();
    doc.MachineId = machineId;
    doc.PanelModelIndex = static_cast<std::int16_t>(modelIndex);
    core->MemMapVariant = variant;
    // Order matters: both lists load before the machine is selected, the model data loads after
    // it, and the header and memory image are reset last for this model and variant.
    core->SelectMachine();
    core->LoadModelData();
    doc.ResetHeaderRecords();
    ResetMemoryImage(doc);
}

int BenchProject::LargestModel(const std::string& appDir)
{
    // Probes with model 0, variant 0 and machine 3, then loads each model in turn. The strict
    // comparison keeps the first model on ties, and the start value of -1 still picks model 0 when
    // every area is 0.
    BenchProject probe(0, 0, 3, appDir);
    int best = 0;
    std::int64_t bestArea = -1;
    for (std::size_t i = 0; i < probe.core->ModelNames.size(); ++i) {
        probe.doc.PanelModelIndex = static_cast<std::int16_t>(i);
        probe.core->LoadModelData();
        if (probe.ObjectArea() > bestArea) {
            bestArea = probe.ObjectArea();
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::string BenchProject::ModelName() const
{
    const auto i = static_cast<std::size_t>(doc.PanelModelIndex);
    // A negative index becomes a huge size_t here, so it also gives "?".
    return i < core->ModelNames.size() ? core->ModelNames[i] : std::string("?");
}

std::int64_t BenchProject::ObjectArea() const { return std::int64_t(doc.ObjDataAddrEnd) - doc.ObjDataAddr; }

std::int64_t BenchProject::PageRoom()
{
    // Resets the image first so the header size does not depend on earlier builds.
    ResetMemoryImage(doc);
    return ObjectArea() - BuildHeaderImage(doc);
}

PageEnv BenchProject::Env() const
{
    PageEnv env(doc, *core);
    env.MainFont.Name = "MS Sans Serif";
    env.MainFont.Size = 9;
    env.LibraryPath = std::string(KES_BIN_DIR) + "/libMorvik.so";
    return env;
}

RecEncodeEnv BenchProject::EncodeEnv() const
{
    RecEncodeEnv env;
    env.MainFont = Env().MainFont;
    return env;
}

Bytes BenchProject::Page(const std::vector<ObjKind>& kinds, int count, std::int64_t limit, int* placed,
                         int textSet) const
{
    const std::string tag = TextTag(textSet);
    // The growth in grid units is 2 for set 1, 3 for set 2, 1 for set 3, and 0 for set 0.
    const int grow = textSet > 0 ? 1 + textSet % 3 : 0;
    const PageEnv env = Env();
    const RecEncodeEnv enc = EncodeEnv();
    PageData page;
    page.Zoom = doc.DefaultZoom;
    page.GridWidth = doc.GridWidth;
    page.GridHeight = doc.GridHeight;
    // One grid cell in pixels; for example, zoom 2 with grid 8 gives 16.
    const int unitW = page.Zoom * doc.GridWidth;
    const int unitH = page.Zoom * doc.GridHeight;
    const int clientW = core->PanelWidth * unitW;
    const int clientH = core->PanelHeight * unitH;
    Bytes settings;
    // The ObjList is still empty here, so used starts as the size of the page settings alone.
    std::int64_t used = PgDataChx(page, settings, 0, kEncFile, &page.ObjList, enc);
    int n = 0;
    for (; n < count; ++n) {
        // Kinds cycle in order; an empty kinds vector would divide by zero.
        const ObjKind kind = kinds[static_cast<std::size_t>(n) % kinds.size()];
        // Spread over the panel in whole panel pixels, the same places on every run.
        const int x = (n * 37) % core->PanelWidth * unitW;
        const int y = (n * 23) % core->PanelHeight * unitH;
        DrawState draw;
        // The shape advances once per full pass over the kinds: the first pass draws lines, the
        // second rectangles.
        draw.ToolSubType = kShapes[static_cast<std::size_t>(n / static_cast<int>(kinds.size())) % std::size(kShapes)];
        draw.DownPt = TPoint{x, y};
        // The box spans 23+grow by 17+grow cells and is clipped to one cell inside the client
        // area.
        draw.CurPt = TPoint{std::min(x + (23 + grow) * unitW, clientW - unitW),
                            std::min(y + (17 + grow) * unitH, clientH - unitH)};
        TLxObj* obj = PlaceNewObj(page, env, kind, x, y, draw, clientW, clientH);
        if (!obj)
            break;
        Dress(*obj, n, tag);
        obj->SetSelected(false);
        Bytes scratch;
        RecOut rec(scratch, kEncFile);
        // Each object is encoded alone into a scratch buffer only to learn its length. An object
        // that would pass the limit is removed from the page, so the final page holds only objects
        // that fit.
        const int len = ObjRecChx(rec, 0, *obj, enc);
        if (used + len > limit) {
            page.DeleteObj(obj);
            break;
        }
        used += len;
    }
    if (placed)
        *placed = n;
    // The page as the page window stores it: settings, then every object.
    Bytes out;
    const int total = PgDataChx(page, out, 0, kEncFile, &page.ObjList, enc);
    // The output is trimmed to the length the encoder returns; a negative length leaves it empty.
    out.resize(static_cast<std::size_t>(std::max(total, 0)));
    return out;
}

Bytes BenchProject::TypicalPage(int textSet) const
{
    std::vector<ObjKind> kinds = StoredKinds();
    // StoredKinds plus one more static text, each placed once, limited only by the whole object
    // area.
    kinds.push_back(ObjKind::StTxt);
    return Page(kinds, static_cast<int>(kinds.size()), ObjectArea(), nullptr, textSet);
}

} // namespace kes::bench
