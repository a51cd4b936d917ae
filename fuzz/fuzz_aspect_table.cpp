// "Aspect.dbf": the data module's start and the question of every chart item on both rings.
#include "Dm.h"
#include "Errors.h"
#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    home.put(AspectTableName, data, size);
    try {
        TDMFrm dm;
        for (int id = 0; id < 28; ++id)
            for (int which = 1; which <= 2; ++which)
                dm.IsPlanetShown(id, which);
    } catch (const EOrbiscaError&) {
    }
    return 0;
}
