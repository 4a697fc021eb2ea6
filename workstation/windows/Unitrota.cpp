#include "Unitrota.h"

#include "ConnectHandler.h"
#include "DbGrid.h"
#include "DbNavigator.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "FlightSlots.h"
#include "KestroApplication.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "PositionResolution.h"
#include "RouteEstimates.h"
#include "Unitmain.h"

#include <QLineEdit>
#include <QPushButton>

Trotaform* rotaform = nullptr;

namespace {

constexpr int HelpContextRouteExplorer = 58;
constexpr int RoutePositionFields = 30;
constexpr int ShortStringCapacity = 255;

// The hourglass while the route is checked, the normal cursor again however the check ends.
class WaitCursor final {
public:
    explicit WaitCursor(QWidget* busyWindow) : window(busyWindow) { window->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { window->unsetCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* window;
};

} // namespace

Trotaform::Trotaform(QWidget* parent) : TReferenceWindow(HelpContextRouteExplorer, true, parent)
{
    setFont(PixelFont(QStringLiteral("Times New Roman"), 13));
    setFixedSize(710, 341);

    Table1 = new DbfTable(this);
    Table1->setTableName(QStringLiteral("ROUTES.DBF"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setGeometry(8, 8, 694, 285);
    DBGrid1->setDataSet(Table1);
    DataSource1 = DBGrid1->tableModel();
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setGeometry(8, 304, 300, 28);
    DBNavigator1->setDataSet(Table1);
    BitBtn3 = new QPushButton(QStringLiteral("&Verify"), this);
    BitBtn3->setGeometry(420, 304, 90, 28);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &Trotaform::BitBtn3Click);
    BitBtn1 = MakeCloseButton(QRect(516, 304, 90, 28));
    disconnect(BitBtn1, nullptr, this, nullptr);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Trotaform::BitBtn1Click);
    BitBtn2 = MakeHelpButton(QRect(612, 304, 90, 28));

    RunStep([this] { FormCreate(); });
}

Trotaform::~Trotaform()
{
    if (rotaform == this)
        rotaform = nullptr;
    if (RegisteredRouteTable() == Table1)
        SetRouteTable(nullptr);
}

void Trotaform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Route Explorer"));
    Table1->close();
    Table1->setDatabaseName(ProgramDatabaseFolder());
    Table1->open();
    // The waypoint estimate reads and moves this table's current record.
    SetRouteTable(Table1);
}

void Trotaform::BitBtn1Click()
{
    hide();
}

void Trotaform::BitBtn3Click()
{
    WaitCursor hourglass(this);
    QString unknown;
    // A table with fewer fields than a full route is checked as far as it goes.
    const int lastField = Table1->recordCount() > 0 ? qMin(RoutePositionFields, Table1->fieldCount() - 1) : 0;
    for (int field = 1; field <= lastField; ++field) {
        const QString name = Table1->fieldAsString(field);
        if (!IsNotBlank(name))
            continue;
        long double latitude = 0;
        long double longitude = 0;
        bool error = false;
        QString comment;
        ParsePosition(name, latitude, longitude, error, comment);
        if (error)
            unknown = (unknown + QStringLiteral(" - ") + name).left(ShortStringCapacity);
    }
    unknown.remove(0, 3);
    if (!unknown.isEmpty()) {
        const QString text =
            QStringLiteral(
                "Please insert these positions in the position database via the position explorer:\r") +
            unknown;
        MessageDlg(text.left(ShortStringCapacity), MsgKind::Warning, mbOK);
        if (mainform && mainform->termedit)
            mainform->termedit->setText(
                (QStringLiteral("Positions to be inserted: ") + unknown).left(ShortStringCapacity));
    } else {
        MessageDlg(QStringLiteral("All Positions inserted in the Position Database"), MsgKind::Information,
                   mbOK);
    }
}
