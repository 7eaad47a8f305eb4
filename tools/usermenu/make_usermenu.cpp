// Writes the sample user menus the program ships, one per panel family, from a text of screens:
//
//   kes_make_usermenu <screens.txt> <folder holding HMI/> <program folder>
//
// writes UserMenu/ZQ04/UserMenu.Men (panel model 0) and UserMenu/ZQ02/UserMenu.Men (model 1)
// under the program folder.
// Each screen is laid out at its family's panel size as static texts (the title framed across
// the top, each line below it across the panel), stored by the screen writer and put into the
// file by the user menu writer, as the program saves a user menu. tools/gen-user-menus runs it.
#include "app/model/lxtypecore.h"
#include "app/project/objfactory.h"
#include "app/project/pgdataenc.h"
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "objects/tsttxt.h"
#include "platform/fileio.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace kes;

struct Screen {
    std::string Title;
    std::vector<std::string> Lines;
};

// "= <title>" starts a screen, each line after it is one of its lines; "#" starts a comment.
bool ReadScreens(const std::string& path, std::vector<Screen>& screens)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '=') {
            screens.push_back({line.substr(line.find_first_not_of("= ")), {}});
            continue;
        }
        if (screens.empty())
            return false;
        screens.back().Lines.push_back(line);
    }
    return !screens.empty();
}

// A text across the panel at row of rows, in the sample's font.
void AddText(PageData& page, const PageEnv& env, const std::string& text, int row, int rows, bool title)
{
    auto obj = NewPageObj(page, env, ObjKind::StTxt);
    auto& t = static_cast<TStTxt&>(*obj);
    const int w = env.LxType.PanelWidth;
    const int h = env.LxType.PanelHeight;
    t.Left = 0;
    t.Top = row * h / rows;
    t.SetWidth(w);
    t.SetHeight((row + 1) * h / rows - t.Top);
    t.OWidth = t.Width;
    t.OHeight = t.Height;
    t.SetObjFrame(title ? 1 : 0);
    t.SetHPos(title ? 2 : 0);
    t.SetVPos(2);
    TFont font;
    font.Name = "MS Sans Serif";
    font.Size = 8;
    t.SetStatic_Txt({text}, font);
    page.ObjList.push_back(obj.release());
}

// The user menu file of panel model index model: its screens stored as the program stores them.
bool WriteFamily(const std::string& modelDir, const std::vector<Screen>& screens, int model, const std::string& out)
{
    ProjectDoc doc;
    doc.AppDir = modelDir;
    LxTypeCore core(doc);
    core.LoadModelList();
    core.LoadMachineList();
    doc.MachineId = 87;
    doc.PanelModelIndex = static_cast<std::int16_t>(model);
    doc.HmiUnitAddr = 1;
    core.SelectMachine();
    if (!core.LoadModelData().empty()) {
        std::fprintf(stderr, "the model data of panel model %d under %s do not read\n", model, modelDir.c_str());
        return false;
    }
    PageEnv env(doc, core);
    for (const Screen& s : screens) {
        PageData page;
        page.Zoom = 1;
        const int rows = 1 + static_cast<int>(s.Lines.size());
        AddText(page, env, s.Title, 0, rows, true);
        for (std::size_t i = 0; i < s.Lines.size(); ++i)
            AddText(page, env, s.Lines[i], static_cast<int>(i) + 1, rows, false);
        doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        doc.ImagePgDataList.back()->Data = ScreenObjsChx(page.ObjList, kEncFile, RecEncodeEnv{});
    }
    if (!UserMenuFits(doc, core.PanelWidth, core.PanelHeight)) {
        std::fprintf(stderr, "the screens do not fit the main menu area of panel model %d\n", model);
        return false;
    }
    const Bytes file = EncodeUserMenuFile(doc, UserMenuPort{});
    const std::string path = UserMenuPath(out, model);
    QDir().mkpath(QString::fromStdString(FolderPart(path)));
    FileError error;
    if (!WriteFileAtomic(path, std::string(file.begin(), file.end()), &error)) {
        std::fprintf(stderr, "%s could not be written\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu screens of %d x %d\n", path.c_str(), screens.size(), core.PanelWidth, core.PanelHeight);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the texts are drawn in the desktop's fonts
    if (argc != 4) {
        std::fprintf(stderr, "usage: kes_make_usermenu <screens.txt> <folder holding HMI/> <program folder>\n");
        return 2;
    }
    std::vector<Screen> screens;
    if (!ReadScreens(argv[1], screens)) {
        std::fprintf(stderr, "%s holds no screens\n", argv[1]);
        return 1;
    }
    const std::string modelDir = std::string(argv[2]) + "/";
    for (int model : {0, 1})
        if (!WriteFamily(modelDir, screens, model, argv[3]))
            return 1;
    return 0;
}
