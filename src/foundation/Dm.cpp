#include "Dm.h"

#include "Convert.h"
#include "Errors.h"
#include "Folders.h"
#include "Notices.h"

#include <QSet>

TDMFrm* DMFrm = nullptr;

namespace {
// The chart items of "Aspect.dbf": bodies 0..14, house cusps 15..26, the Part of Fortune 27.
constexpr int kChartItems = 28;
const char* const kAspectLineFields[] = {"ID",      "SUN",      "MOON",     "MERCURY", "VENUS",  "MARS",
                                         "JUPITER", "SATURN",   "URANUS",   "NEPTUNE", "PLUTO",  "TRUENODE",
                                         "MEANAPOG", "CHIRON",  "SELENA",   "PROSER",  "OPTIONLINE", "COLORSTR",
                                         "CHK"};

void requireFields(const DbfTable& t, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (t.fieldIndex(QLatin1String(name)) < 0)
            throw EDatabaseError(QStringLiteral("В таблице «%1» нет поля «%2»").arg(t.path(), QLatin1String(name)));
}
}  // namespace

namespace {
// The module RequireDataModule made, freed at the end of the program unless freed before.
struct MadeModule {
    TDMFrm* module = nullptr;
    ~MadeModule() { delete module; }
} g_made;
}  // namespace

TDMFrm::TDMFrm() { DataModuleCreate(); }

TDMFrm::~TDMFrm()
{
    if (DMFrm == this)
        DMFrm = nullptr;
    if (g_made.module == this)
        g_made.module = nullptr;
}

TDMFrm& RequireDataModule()
{
    if (DMFrm)
        return *DMFrm;
    try {
        g_made.module = new TDMFrm();
    } catch (const EOrbiscaError& e) {
        throw EDatabaseError(QStringLiteral("Таблицы аспектов не открыты: %1.\nПрограмма прочтёт таблицы снова при следующей команде.")
                                 .arg(e.message()));
    }
    DMFrm = g_made.module;
    return *DMFrm;
}

void TDMFrm::DataModuleCreate()
{
    HDS1.setPath(Folders::requireFile(AspectTableName));
    if (!HDS1.isOpen())
        HDS1.open();
    aspectclr.setPath(Folders::requireFile(AspectLineTableName));
    if (!aspectclr.isOpen())
        aspectclr.open();
    requireFields(HDS1, {"ID", "IN", "OUT"});
    for (const char* name : kAspectLineFields)
        requireFields(aspectclr, {name});
    const QStringList problems = MissingRows();
    if (!problems.isEmpty())
        Notices::tell(problems.join(QLatin1Char('\n')));
}

QStringList TDMFrm::MissingRows()
{
    QStringList problems;
    QSet<int> ids;
    for (HDS1.first(); !HDS1.eof(); HDS1.next()) {
        int id = -1;
        if (Convert::tryToInt(HDS1.asString(QStringLiteral("ID")).trimmed(), id))
            ids.insert(id);
    }
    HDS1.first();
    QStringList missing;
    for (int id = 0; id < kChartItems; ++id)
        if (!ids.contains(id))
            missing << QString::number(id);
    if (missing.size() == kChartItems)
        problems << QStringLiteral("В таблице «%1» нет ни одной строки пунктов карты: на круге не будет ни планет, ни домов")
                        .arg(HDS1.path());
    else if (!missing.isEmpty())
        problems << QStringLiteral("В таблице «%1» нет строк пунктов карты с номерами %2: они не будут показаны")
                        .arg(HDS1.path(), missing.join(QStringLiteral(", ")));
    if (aspectclr.isEmpty())
        problems << QStringLiteral("В таблице «%1» нет ни одной строки аспектов: линии аспектов не будут нарисованы")
                        .arg(aspectclr.path());
    aspectclr.first();
    return problems;
}

bool TDMFrm::IsPlanetShown(int id, int which)
{
    return ShownItems(which).contains(id);
}

QSet<int> TDMFrm::ShownItems(int which)
{
    // Read afresh: the settings window may have saved the table (perhaps to the user folder).
    HDS1.setPath(Folders::requireFile(AspectTableName));
    HDS1.open();
    if (HDS1.isEmpty()) {
        const QString path = HDS1.path();
        HDS1.close();
        throw EDatabaseError(
            QStringLiteral("В таблице «%1» нет ни одной строки пунктов карты: на круге не будет ни планет, ни домов").arg(path));
    }
    QSet<int> shown, seen;
    try {
        if (which == 1 || which == 2) {
            const QString field = which == 1 ? QStringLiteral("IN") : QStringLiteral("OUT");
            for (HDS1.first(); !HDS1.eof(); HDS1.next()) {
                const int id = HDS1.asInt(QStringLiteral("ID"));
                if (seen.contains(id))
                    continue;  // the first record of an item decides
                seen.insert(id);
                if (HDS1.asString(field).trimmed() == QLatin1String("1"))
                    shown.insert(id);
            }
        }
    } catch (...) {
        HDS1.close();
        throw;
    }
    HDS1.close();
    return shown;
}
