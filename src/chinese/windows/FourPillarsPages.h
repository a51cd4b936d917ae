#pragma once
// What the pages of the Four Pillars window share: the column suffixes, the maroon of its hands
// and notes, and the small widgets several pages make alike.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>

namespace FourPillarsPages {

// The suffix of a column's edit names: the natal column and the entered moment's.
inline const QString kNatal = QStringLiteral("t");
inline const QString kTarget = QString();

inline const QColor kMaroon(0x80, 0, 0);

inline QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

inline QPlainTextEdit* memo(const char* name, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    m->setFont(f);
    return m;
}

// The sunken line between the natal half and the entered moment's.
inline QFrame* bevel(QWidget* parent)
{
    auto* b = new QFrame(parent);
    b->setFrameShape(QFrame::VLine);
    b->setFrameShadow(QFrame::Sunken);
    return b;
}

}  // namespace FourPillarsPages
