#include "DbfTable.h"

#include "Convert.h"
#include "Errors.h"
#include "NumericLocale.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <cmath>
#include <cstdint>
#include <limits>
#include <shapefil.h>

namespace {

DBFHandle H(void* p) { return static_cast<DBFHandle>(p); }

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// The code page a table's header or .cpg names.
int codePageOf(DBFHandle dbf)
{
    const char* cp = DBFGetCodePage(dbf);
    if (!cp)
        return 1251;
    QString t = QString::fromLatin1(cp).trimmed().toUpper();
    if (t.startsWith(QLatin1String("LDID/"))) {
        switch (t.mid(5).toInt()) {
        case 38: case 101: return 866;
        case 201: return 1251;
        case 3: case 87: return 1252;
        case 1: return 437;
        case 2: return 850;
        default: return 1251;
        }
    }
    t.remove(QLatin1String("CP")).remove(QLatin1String("WINDOWS-")).remove(QLatin1String("IBM"));
    if (t.contains(QLatin1String("UTF")))
        return 65001;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 1251;
}

const char* codecName(int codePage)
{
    switch (codePage) {
    case 866: return "IBM866";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 1252: return "windows-1252";
    case 65001: return "UTF-8";
    default: return "windows-1251";
    }
}

QString ldidOf(int codePage)
{
    switch (codePage) {
    case 866: return QStringLiteral("LDID/38");
    case 1252: return QStringLiteral("LDID/87");
    case 437: return QStringLiteral("LDID/1");
    case 850: return QStringLiteral("LDID/2");
    case 65001: return QStringLiteral("UTF-8");
    default: return QStringLiteral("LDID/201");
    }
}

// The table library writes its errors through this hook: they become our exceptions, so
// nothing is printed (a damaged table once printed millions of "fread failed" lines).
void silentError(const char*) {}

// Writes and flushes through the library are checked: a full disk is an error of the save,
// never a silent loss.
struct WriteState {
    bool failed = false;
    int err = 0;
};
thread_local WriteState g_write;
SAHooks g_baseHooks;

template <typename T>
T noted(T rc, bool failed)
{
    if (failed)
        g_write = {true, errno};
    return rc;
}

SAOffset checkedWrite(void* p, SAOffset size, SAOffset n, SAFile file)
{
    const SAOffset written = g_baseHooks.FWrite(p, size, n, file);
    return noted(written, written != n);
}

int checkedFlush(SAFile file)
{
    const int rc = g_baseHooks.FFlush(file);
    return noted(rc, rc != 0);
}

// A seek writes out what stdio holds for the file: its failure is a failed write too.
SAOffset checkedSeek(SAFile file, SAOffset offset, int whence)
{
    const SAOffset rc = g_baseHooks.FSeek(file, offset, whence);
    return noted(rc, rc != 0);
}

int checkedClose(SAFile file)
{
    const int rc = g_baseHooks.FClose(file);
    return noted(rc, rc != 0);
}

SAHooks* tableHooks()
{
    static SAHooks hooks = [] {
        SASetupDefaultHooks(&g_baseHooks);
        SAHooks h = g_baseHooks;
        h.Error = silentError;
        h.FWrite = checkedWrite;
        h.FFlush = checkedFlush;
        h.FClose = checkedClose;
        h.FSeek = checkedSeek;
        return h;
    }();
    return &hooks;
}

// Tables built in memory: the library's file calls go to byte arrays named by a path of their
// own, so a table saved whole is never put on the disk before its save.
struct MemoryFile {
    std::shared_ptr<QByteArray> bytes;
    SAOffset pos = 0;
};
QMutex g_memoryMutex;
std::map<std::string, std::shared_ptr<QByteArray>> g_memoryFiles;

MemoryFile* M(SAFile file) { return reinterpret_cast<MemoryFile*>(file); }

SAFile memoryOpen(const char* name, const char* access)
{
    const QMutexLocker locker(&g_memoryMutex);
    auto it = g_memoryFiles.find(name);
    if (access[0] == 'w')
        it = g_memoryFiles.insert_or_assign(name, std::make_shared<QByteArray>()).first;
    else if (it == g_memoryFiles.end())
        return nullptr;
    return reinterpret_cast<SAFile>(new MemoryFile{it->second, 0});
}

SAOffset memoryRead(void* p, SAOffset size, SAOffset n, SAFile file)
{
    MemoryFile* f = M(file);
    if (size == 0 || f->pos >= SAOffset(f->bytes->size()))
        return 0;
    const SAOffset items = std::min<SAOffset>(n, (SAOffset(f->bytes->size()) - f->pos) / size);
    std::memcpy(p, f->bytes->constData() + f->pos, items * size);
    f->pos += items * size;
    return items;
}

SAOffset memoryWrite(void* p, SAOffset size, SAOffset n, SAFile file)
{
    MemoryFile* f = M(file);
    const SAOffset end = f->pos + size * n;
    if (end > SAOffset(f->bytes->size()))
        f->bytes->resize(qsizetype(end), '\0');
    std::memcpy(f->bytes->data() + f->pos, p, size * n);
    f->pos = end;
    return n;
}

SAOffset memorySeek(SAFile file, SAOffset offset, int whence)
{
    MemoryFile* f = M(file);
    if (whence == SEEK_SET)
        f->pos = offset;
    else if (whence == SEEK_CUR)
        f->pos += offset;
    else
        f->pos = SAOffset(f->bytes->size()) + offset;
    return 0;
}

SAOffset memoryTell(SAFile file) { return M(file)->pos; }
int memoryFlush(SAFile) { return 0; }

int memoryClose(SAFile file)
{
    delete M(file);
    return 0;
}

int memoryRemove(const char* name)
{
    const QMutexLocker locker(&g_memoryMutex);
    g_memoryFiles.erase(name);
    return 0;
}

SAHooks* memoryHooks()
{
    static SAHooks hooks = [] {
        SAHooks h;
        SASetupDefaultHooks(&h);
        h.FOpen = memoryOpen;
        h.FRead = memoryRead;
        h.FWrite = memoryWrite;
        h.FSeek = memorySeek;
        h.FTell = memoryTell;
        h.FFlush = memoryFlush;
        h.FClose = memoryClose;
        h.Remove = memoryRemove;
        h.Error = silentError;
        return h;
    }();
    return &hooks;
}

// Throws when a write or flush since the last call failed.
void checkWrites(const QString& path)
{
    const WriteState state = g_write;
    g_write = {};
    if (state.failed)
        throw EDatabaseError(QStringLiteral("Не удаётся записать таблицу «%1»: %2")
                                 .arg(path, TextFile::failureReason(state.err, QStringLiteral("ошибка записи"))));
}

std::uint32_t le32(const uchar* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
int le16(const uchar* p) { return p[0] | (p[1] << 8); }

// A header's counts are outside input: the records it claims must fit in the file before
// the library loops over them.
void checkHeader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("Таблица «%1» не найдена").arg(path));
    if (!info.isFile())
        throw EDatabaseError(QStringLiteral("Таблица «%1» не является обычным файлом").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Не удаётся открыть таблицу «%1»: %2").arg(path, f.errorString()));
    const QByteArray head = f.read(32);
    const qint64 size = f.size();
    if (head.size() < 32)
        throw EDatabaseError(QStringLiteral("Таблица «%1» повреждена: файл короче заголовка (%2 байт)").arg(path).arg(size));
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    const std::uint64_t records = le32(h + 4);
    const int headerLength = le16(h + 8);
    const int recordLength = le16(h + 10);
    if (headerLength < 33 || recordLength < 1 || headerLength > size)
        throw EDatabaseError(QStringLiteral("Таблица «%1» повреждена: неверный заголовок").arg(path));
    const std::uint64_t needed = std::uint64_t(headerLength) + records * std::uint64_t(recordLength);
    if (needed > std::uint64_t(size))
        throw EDatabaseError(QStringLiteral("Таблица «%1» повреждена: по заголовку в ней %2 записей по %3 байт, "
                                            "а файл короче (%4 байт из %5)")
                                 .arg(path).arg(records).arg(recordLength).arg(size).arg(needed));
}

DbfTable::FieldType typeOf(DBFFieldType t, char native)
{
    if (native == 'D')
        return DbfTable::FieldType::Date;
    switch (t) {
    case FTString: return DbfTable::FieldType::String;
    case FTInteger: return DbfTable::FieldType::Integer;
    case FTDouble: return DbfTable::FieldType::Double;
    case FTLogical: return DbfTable::FieldType::Logical;
    case FTDate: return DbfTable::FieldType::Date;
    default: return DbfTable::FieldType::Invalid;
    }
}

}  // namespace

DbfTable::DbfTable(QString path) : m_path(std::move(path)) {}

DbfTable::~DbfTable() { close(); }

void DbfTable::setPath(const QString& path)
{
    close();
    m_path = path;
}

void DbfTable::open(bool writable)
{
    if (isOpen()) {
        if (writable == m_writable || !writable)
            return;
        close();
    }
    checkHeader(m_path);
    DBFHandle h = DBFOpenLL(nativePath(m_path).constData(), writable ? "rb+" : "rb", tableHooks());
    if (!h)
        throw EDatabaseError(QStringLiteral("Не удаётся открыть таблицу «%1»").arg(m_path));
    m_dbf = h;
    m_writable = writable;
    m_codePage = codePageOf(h);
    m_state = State::Browse;
    m_pending.clear();
    first();
}

namespace {
// The bytes of a table built in memory, and of the code page file the library may write beside
// it, taken out of the store.
QByteArray takeMemoryFiles(const std::string& name)
{
    const QMutexLocker locker(&g_memoryMutex);
    const auto it = g_memoryFiles.find(name);
    QByteArray bytes = it == g_memoryFiles.end() ? QByteArray() : *it->second;
    if (it != g_memoryFiles.end())
        g_memoryFiles.erase(it);
    g_memoryFiles.erase(name.substr(0, name.size() - 4) + ".cpg");
    return bytes;
}
}  // namespace

void DbfTable::close()
{
    if (m_dbf)
        DBFClose(H(m_dbf));
    if (!m_memoryName.empty())
        takeMemoryFiles(m_memoryName);
    m_memoryName.clear();
    m_dbf = nullptr;
    m_writable = false;
    m_rec = -1;
    m_bof = true;
    m_state = State::Browse;
    m_pending.clear();
}

namespace {
// Adds the fields to a table just created; closes it and throws when one cannot be added.
void addFields(DBFHandle h, const QList<DbfTable::FieldDef>& fields, const QString& path)
{
    using FieldType = DbfTable::FieldType;
    for (const DbfTable::FieldDef& f : fields) {
        DBFFieldType t = FTString;
        char native = 'C';
        switch (f.type) {
        case FieldType::Integer: t = FTInteger; native = 'N'; break;
        case FieldType::Double: t = FTDouble; native = 'N'; break;
        case FieldType::Logical: t = FTLogical; native = 'L'; break;
        case FieldType::Date: t = FTDate; native = 'D'; break;
        default: break;
        }
        const int idx = f.type == FieldType::Date
            ? DBFAddNativeFieldType(h, f.name.toLatin1().constData(), native, 8, 0)
            : DBFAddField(h, f.name.toLatin1().constData(), t, f.width, f.decimals);
        if (idx < 0) {
            DBFClose(h);
            g_write = {};
            throw EDatabaseError(QStringLiteral("Не удаётся создать поле «%1» таблицы «%2»").arg(f.name, path));
        }
    }
}
}  // namespace

void DbfTable::create(const QString& path, const QList<FieldDef>& fields, int codePage)
{
    g_write = {};
    DBFHandle h = DBFCreateLL(nativePath(path).constData(), ldidOf(codePage).toLatin1().constData(), tableHooks());
    if (!h)
        throw EDatabaseError(QStringLiteral("Не удаётся создать таблицу «%1»").arg(path));
    addFields(h, fields, path);
    DBFClose(h);
    checkWrites(path);
}

void DbfTable::createInMemory(const QList<FieldDef>& fields, int codePage)
{
    close();
    static std::atomic<quint64> tables{0};
    m_memoryName = QStringLiteral("memory:%1.dbf").arg(++tables).toStdString();
    DBFHandle h = DBFCreateLL(m_memoryName.c_str(), ldidOf(codePage).toLatin1().constData(), memoryHooks());
    if (!h)
        throw EDatabaseError(QStringLiteral("Не удаётся создать таблицу «%1»").arg(m_path));
    addFields(h, fields, m_path);
    m_dbf = h;
    m_writable = true;
    m_codePage = codePage;
    first();
}

QByteArray DbfTable::takeBytes()
{
    if (m_memoryName.empty())
        return {};
    DBFClose(H(m_dbf));
    m_dbf = nullptr;
    const QByteArray bytes = takeMemoryFiles(m_memoryName);
    m_memoryName.clear();
    close();
    return bytes;
}

void DbfTable::requireOpen() const
{
    if (!isOpen())
        throw EDatabaseError(QStringLiteral("Таблица «%1» не открыта").arg(QFileInfo(m_path).fileName()));
}

int DbfTable::fieldCount() const { return isOpen() ? DBFGetFieldCount(H(m_dbf)) : 0; }

QString DbfTable::fieldName(int index) const
{
    requireOpen();
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Нет поля номер %1 в таблице «%2»").arg(index).arg(QFileInfo(m_path).fileName()));
    DBFGetFieldInfo(H(m_dbf), index, name, nullptr, nullptr);
    return QString::fromLatin1(name).trimmed();
}

int DbfTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DbfTable::FieldDef DbfTable::fieldDef(int index) const
{
    requireOpen();
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Нет поля номер %1 в таблице «%2»").arg(index).arg(QFileInfo(m_path).fileName()));
    const DBFFieldType t = DBFGetFieldInfo(H(m_dbf), index, name, &width, &decimals);
    return {QString::fromLatin1(name).trimmed(), typeOf(t, DBFGetNativeFieldType(H(m_dbf), index)), width, decimals};
}

int DbfTable::recordCount() const { return isOpen() ? DBFGetRecordCount(H(m_dbf)) : 0; }

bool DbfTable::visible(int rec) const
{
    if (rec < 0 || rec >= recordCount() || DBFIsRecordDeleted(H(m_dbf), rec))
        return false;
    if (!m_filter)
        return true;
    // The filter looks at the candidate record through this table's field access.
    auto* self = const_cast<DbfTable*>(this);
    const int saved = self->m_rec;
    self->m_rec = rec;
    bool pass = false;
    try {
        pass = m_filter(*this);
    } catch (...) {
        self->m_rec = saved;
        throw;
    }
    self->m_rec = saved;
    return pass;
}

int DbfTable::nextVisible(int from) const
{
    for (int r = from; r < recordCount(); ++r)
        if (visible(r))
            return r;
    return -1;
}

int DbfTable::priorVisible(int from) const
{
    for (int r = from; r >= 0; --r)
        if (visible(r))
            return r;
    return -1;
}

void DbfTable::first()
{
    requireOpen();
    m_rec = nextVisible(0);
    m_bof = true;
}

void DbfTable::last()
{
    requireOpen();
    m_rec = priorVisible(recordCount() - 1);
    m_bof = m_rec < 0;
}

void DbfTable::next()
{
    requireOpen();
    if (m_rec < 0)
        return;
    const int n = nextVisible(m_rec + 1);
    m_bof = false;
    m_rec = n;  // -1: end of the table
}

void DbfTable::prior()
{
    requireOpen();
    const int start = m_rec < 0 ? recordCount() - 1 : m_rec - 1;
    const int p = priorVisible(start);
    if (p < 0) {
        m_bof = true;
        m_rec = nextVisible(0);
    } else {
        m_rec = p;
        m_bof = false;
    }
}

bool DbfTable::eof() const { return !isOpen() || m_rec < 0; }

bool DbfTable::isEmpty() const { return !isOpen() || nextVisible(0) < 0; }

int DbfTable::visibleCount() const
{
    int n = 0;
    for (int r = 0; r < recordCount(); ++r)
        if (visible(r))
            ++n;
    return n;
}

void DbfTable::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (isOpen())
        first();
}

void DbfTable::moveTo(int physicalRecord)
{
    requireOpen();
    m_rec = visible(physicalRecord) ? physicalRecord : -1;
    m_bof = false;
}

bool DbfTable::locate(const QString& field, const QString& value, bool caseInsensitive)
{
    const int idx = requireField(field);
    const QString want = value.trimmed();
    return locate([&](const DbfTable& t) {
        return t.asString(idx).compare(want, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    });
}

bool DbfTable::locate(const std::function<bool(const DbfTable&)>& match)
{
    requireOpen();
    const int saved = m_rec;
    for (int r = nextVisible(0); r >= 0; r = nextVisible(r + 1)) {
        m_rec = r;
        if (match(*this)) {
            m_bof = false;
            return true;
        }
    }
    m_rec = saved;
    return false;
}

void DbfTable::requireRecord() const
{
    requireOpen();
    if (m_rec < 0 && m_state != State::Insert)
        throw EDatabaseError(QStringLiteral("Нет текущей записи в таблице «%1»").arg(QFileInfo(m_path).fileName()));
}

int DbfTable::requireField(const QString& field) const
{
    requireOpen();
    const int idx = fieldIndex(field);
    if (idx < 0)
        throw EDatabaseError(QStringLiteral("Нет поля «%1» в таблице «%2»").arg(field, QFileInfo(m_path).fileName()));
    return idx;
}

QString DbfTable::rawString(int rec, int index) const
{
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Нет поля номер %1 в таблице «%2»").arg(index).arg(QFileInfo(m_path).fileName()));
    const char* raw = DBFReadStringAttribute(H(m_dbf), rec, index);
    // Only a failed read gives no text: an error, never an empty record.
    if (!raw)
        throw EDatabaseError(QStringLiteral("Не удаётся прочитать запись %1 таблицы «%2»").arg(rec + 1).arg(m_path));
    QStringDecoder dec(codecName(m_codePage));
    QString s = dec(QByteArray(raw));
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString DbfTable::asString(int index) const
{
    requireRecord();
    if (m_state != State::Browse) {
        auto it = m_pending.find(index);
        if (it != m_pending.end())
            return it->second.toString();
        if (m_state == State::Insert)
            return {};
    }
    return rawString(m_rec, index);
}

QString DbfTable::asString(const QString& field) const { return asString(requireField(field)); }

double DbfTable::asDouble(int index) const
{
    const QString s = asString(index).trimmed();
    return s.isEmpty() ? 0.0 : Convert::toDouble(s);
}

double DbfTable::asDouble(const QString& field) const { return asDouble(requireField(field)); }

int DbfTable::asInt(int index) const
{
    const QString s = asString(index).trimmed();
    if (s.isEmpty())
        return 0;
    int v = 0;
    if (Convert::tryToInt(s, v))
        return v;
    // Numeric fields with decimals hold whole values as "1.000".
    const double d = Convert::toDouble(s);
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
        throw EConvertError(QStringLiteral("%1 не является целым числом").arg(QuoteValue(s)));
    return static_cast<int>(d);
}

int DbfTable::asInt(const QString& field) const { return asInt(requireField(field)); }

bool DbfTable::isNull(int index) const
{
    requireRecord();
    return DBFIsAttributeNULL(H(m_dbf), m_rec, index) != 0;
}

void DbfTable::append()
{
    requireOpen();
    if (!m_writable)
        open(true);
    m_pending.clear();
    m_state = State::Insert;
}

void DbfTable::reopenWritableAtRecord()
{
    if (m_writable)
        return;
    const int rec = m_rec;
    open(true);
    m_rec = rec;
}

void DbfTable::edit()
{
    requireRecord();
    reopenWritableAtRecord();
    m_pending.clear();
    m_state = State::Edit;
}

void DbfTable::setValue(int index, const QVariant& value)
{
    if (m_state == State::Browse)
        edit();
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Нет поля номер %1 в таблице «%2»").arg(index).arg(QFileInfo(m_path).fileName()));
    m_pending[index] = value;
}

void DbfTable::setValue(const QString& field, const QVariant& value) { setValue(requireField(field), value); }

void DbfTable::post()
{
    if (m_state == State::Browse)
        return;
    requireOpen();
    const int rec = m_state == State::Insert ? recordCount() : m_rec;
    QStringEncoder enc(codecName(m_codePage));
    // The library writes numeric fields with printf: 7.5 is "7.50" on every desktop.
    const CNumericLocale cNumbers;
    g_write = {};
    auto fail = [&](int field) {
        const WriteState state = g_write;
        g_write = {};
        m_state = State::Browse;
        m_pending.clear();
        const QString reason = state.failed ? TextFile::failureReason(state.err, QStringLiteral("ошибка записи"))
                                            : QStringLiteral("значение не подходит полю");
        throw EDatabaseError(
            QStringLiteral("Не удаётся записать поле «%1» таблицы «%2»: %3").arg(fieldName(field), m_path, reason));
    };
    const int fields = fieldCount();
    for (int i = 0; i < fields; ++i) {
        auto it = m_pending.find(i);
        if (it == m_pending.end()) {
            if (m_state == State::Insert && !DBFWriteNULLAttribute(H(m_dbf), rec, i))
                fail(i);
            continue;
        }
        const QVariant& v = it->second;
        const FieldDef def = fieldDef(i);
        int ok = 0;
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty() && def.type != FieldType::String)) {
            ok = DBFWriteNULLAttribute(H(m_dbf), rec, i);
        } else if (def.type == FieldType::Integer) {
            ok = DBFWriteIntegerAttribute(H(m_dbf), rec, i, v.typeId() == QMetaType::QString ? Convert::toInt(v.toString()) : v.toInt());
        } else if (def.type == FieldType::Double) {
            ok = DBFWriteDoubleAttribute(H(m_dbf), rec, i, v.typeId() == QMetaType::QString ? Convert::toDouble(v.toString()) : v.toDouble());
        } else {
            const QByteArray bytes = enc(v.toString());
            ok = DBFWriteStringAttribute(H(m_dbf), rec, i, bytes.constData());
        }
        if (!ok)
            fail(i);
    }
    DBFUpdateHeader(H(m_dbf));
    m_state = State::Browse;
    m_pending.clear();
    checkWrites(m_path);
    m_rec = rec;
}

void DbfTable::cancel()
{
    m_state = State::Browse;
    m_pending.clear();
}

void DbfTable::deleteRecord()
{
    requireRecord();
    reopenWritableAtRecord();
    g_write = {};
    if (!DBFMarkRecordDeleted(H(m_dbf), m_rec, 1))
        throw EDatabaseError(QStringLiteral("Не удаётся удалить запись таблицы «%1»").arg(QFileInfo(m_path).fileName()));
    DBFUpdateHeader(H(m_dbf));
    checkWrites(m_path);
    m_rec = nextVisible(m_rec + 1);
}
