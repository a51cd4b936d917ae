// "aspclr.dbf": the data module's start and a walk over every record and field as the
// aspect-line drawing reads them.
#include "DbfTable.h"
#include "Dm.h"
#include "Errors.h"
#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    home.put(AspectLineTableName, data, size);
    try {
        TDMFrm dm;
        DbfTable& t = dm.aspectclr;
        for (t.first(); !t.eof(); t.next()) {
            for (int f = 0; f < t.fieldCount(); ++f) {
                t.asString(f);
                try {
                    t.asDouble(f);
                    t.asInt(f);
                } catch (const EConvertError&) {
                }
            }
        }
    } catch (const EOrbiscaError&) {
    }
    return 0;
}
