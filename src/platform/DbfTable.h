#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <string>

// A dBase table over shapelib, with the dataset operations the windows and the engine use:
// open by path, fields by name and by position, first/next/eof navigation, locate, a filter
// given as a predicate, append, edit, delete and post. Texts are decoded with the code page of
// the file header (866 and 1251 among others; a .cpg file beside it wins), else Windows-1251.
// Deleted records are skipped. Writes go to the file on post.
class DbfTable {
public:
    enum class FieldType { String, Integer, Double, Logical, Date, Invalid };
    struct FieldDef {
        QString name;
        FieldType type = FieldType::String;
        int width = 10;
        int decimals = 0;
    };
    using Filter = std::function<bool(const DbfTable&)>;

    DbfTable() = default;
    explicit DbfTable(QString path);
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    void setPath(const QString& path);
    const QString& path() const { return m_path; }

    // Throws EDatabaseError with a Russian message when the file cannot be opened.
    void open(bool writable = false);
    void close();
    bool isOpen() const { return m_dbf != nullptr; }
    bool isWritable() const { return m_writable; }

    // Creates a new table file (throws when it cannot).
    static void create(const QString& path, const QList<FieldDef>& fields, int codePage = 1251);
    // A new table built in memory, open for writing, for a save that writes it whole: nothing of
    // it is on the disk until takeBytes hands its bytes over. The path only names it in messages.
    void createInMemory(const QList<FieldDef>& fields, int codePage = 1251);
    // The bytes of a table built in memory, which is closed; empty for any other table.
    QByteArray takeBytes();

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when missing; case ignored
    FieldDef fieldDef(int index) const;
    int recordCount() const;  // physical records, deleted ones included
    int codePage() const { return m_codePage; }

    // Navigation over the records that are not deleted and pass the filter.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const { return m_bof; }
    int recNo() const { return m_rec; }  // 0-based physical record number, -1 when none
    bool isEmpty() const;                // no visible record
    int visibleCount() const;
    void setFilter(Filter filter);       // an empty filter shows every record
    void moveTo(int physicalRecord);

    // Locate: the first visible record whose field equals value (text comparison, trimmed;
    // case ignored when caseInsensitive). Returns false and keeps the position when none.
    bool locate(const QString& field, const QString& value, bool caseInsensitive = false);
    bool locate(const std::function<bool(const DbfTable&)>& match);

    // Field values of the current record; throw EDatabaseError without a current record or for
    // an unknown field. asDouble/asInt throw EConvertError when the text is no number.
    QString asString(int index) const;
    QString asString(const QString& field) const;
    double asDouble(int index) const;
    double asDouble(const QString& field) const;
    int asInt(int index) const;
    int asInt(const QString& field) const;
    bool isNull(int index) const;

    // Editing: append() starts a new record, edit() the current one; setValue() buffers a
    // value; post() writes it; cancel() drops it. deleteRecord() marks the current record
    // deleted and moves to the next one.
    void append();
    void edit();
    void setValue(int index, const QVariant& value);
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();
    void deleteRecord();
    bool isEditing() const { return m_state != State::Browse; }

private:
    enum class State { Browse, Edit, Insert };
    bool visible(int rec) const;
    int nextVisible(int from) const;
    int priorVisible(int from) const;
    void requireRecord() const;
    int requireField(const QString& field) const;
    QString rawString(int rec, int index) const;
    void requireOpen() const;
    // A table open for reading only is opened again for writing, on the same record.
    void reopenWritableAtRecord();

    QString m_path;
    void* m_dbf = nullptr;  // shapelib handle
    bool m_writable = false;
    int m_codePage = 1251;
    int m_rec = -1;
    bool m_bof = true;
    Filter m_filter;
    State m_state = State::Browse;
    std::map<int, QVariant> m_pending;
    std::string m_memoryName;  // the library's name of a table built in memory
};
