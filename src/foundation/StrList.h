#pragma once
#include <QString>
#include <QStringList>

// The string list of the program: indexed get and put that tolerate an index past the end.
class TStrList {
public:
    TStrList() = default;

    // Line num; empty past the end. A negative index throws EListError.
    QString GetItem(int num) const;
    // Appends empty lines until line num exists, then replaces it. Negative: EListError.
    void SetItem(int num, const QString& value);
    QString operator[](int num) const { return GetItem(num); }

    int FindIndex(const QString& s) const;  // 0 also when absent (as the callers expect)
    bool Find(const QString& s, int& index) const;
    bool UpperFind(const QString& s, int& index) const;
    bool RusUpperFind(const QString& s, int& index) const;
    static QChar UpperCaseRus(QChar c);
    static QString UpperCaseRusStr(const QString& s);
    void Pack();
    // The lines of value in place of these; from a list, its source name too (so a message
    // about a copied chart data list still names its file), from bare lines none.
    void Assign(const TStrList& value) { *this = value; }
    void Assign(const QStringList& value);

    int Count() const { return static_cast<int>(m_lines.size()); }
    void Clear()
    {
        m_lines.clear();
        m_source.clear();
    }
    void Add(const QString& s) { m_lines.append(s); }
    void Append(const QString& s) { m_lines.append(s); }
    void Insert(int index, const QString& s);
    void Delete(int index);
    const QStringList& Lines() const { return m_lines; }
    QStringList& Lines() { return m_lines; }
    QString Text() const;  // lines joined by CR LF

    // Whole text files (see TextFile), refused over maxBytes. Throw EFileError.
    void LoadFromFile(const QString& path, qint64 maxBytes = 32 * 1024 * 1024);
    void SaveToFile(const QString& path) const;
    // The name of the file the lines were last loaded from (for messages); empty after
    // Clear and after Assign of bare lines.
    const QString& SourceName() const { return m_source; }

private:
    QStringList m_lines;
    QString m_source;
};

// The shared lists, created before any window and kept for the whole run.
extern TStrList RadixPlanetList, RadixHouseList, RadixShownHouseList, RadixFortuneList;
extern TStrList DirectPlanetList, DirectHouseList, DirectShownHouseList;
extern TStrList TransitPlanetList, TransitHouseList, TransitShownHouseList;
extern TStrList DrawnLineList, PanelLineList, PanelLineCopyList;
extern TStrList CalcWorkList, CalcWorkList2, FortuneWorkList, PlanetWorkList, HouseWorkList;
extern TStrList RadixResultList, TransitResultList, RadixFileList, StepTransitList, StepChartList;
extern TStrList DirectionDataList, DataFileList, TextFileList, CompassList;
extern TStrList SpareList;  // the 28th list: kept with the others, serves nothing

// The chart-mode flags (at most one is set).
extern bool IsNatalMode, IsStepMode, IsProfectionMode, IsPrimaryDirMode, IsSecondaryDirMode;
