/*
 * Encodes records through PgRecordsChx: a page's settings and objects into a caller's buffer, or a
 * screen's objects alone into a new one.
 */
#include "app/project/pgdataenc.h"

#include "app/project/pgread.h"

#include <algorithm>

namespace kes {

int PgDataChx(PageData& page, Bytes& base, std::size_t start, int mode, const TObjList* objects,
              const RecEncodeEnv& env)
{
    page.EncMode = mode;
    const PgSettingsView settings{page.PgHide, page.PgJmpList, page.PgFunKeys, page.PgSysRecs, page.PgNumWrite};
    // Encoding the page's own selection leaves the settings out unless mode is kEncFile.
    const bool withSettings = mode == kEncFile || objects != &page.SelList;
    std::span<TLxObj* const> objs;
    if (objects != nullptr)
        objs = *objects;
    return PgRecordsChx(base, start, mode, withSettings ? &settings : nullptr, objs, env);
}

Bytes ScreenObjsChx(std::span<TLxObj* const> objects, int mode, RecEncodeEnv env)
{
    TObjList screen;
    for (TLxObj* obj : objects)
        if (const auto kind = KindOfCode(obj->ObjType); kind && ScreenKind(*kind))
            screen.push_back(obj);
    env.FontExists = [](const std::string&) { return true; };
    Bytes out;
    const int n = PgRecordsChx(out, 0, mode, nullptr, screen, env);
    // Started at 0, the returned end is the stream's length; a negative one yields no bytes.
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

} // namespace kes
