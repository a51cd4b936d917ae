#pragma once
#include "kart.h"

// Transit data entry: writes "zyq_transit_db.ini" and nothing else; the transit tab of the
// chart window steps from the moment entered.
class TkarttransitFrm : public TKartBase {
    Q_OBJECT
public:
    explicit TkarttransitFrm(QWidget* parent = nullptr);

protected:
    void Commit(const QStringList& lines) override;
};

extern TkarttransitFrm* karttransitFrm;
