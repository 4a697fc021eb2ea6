#include "Unitspec.h"

#include "AppPaths.h"
#include "DbGrid.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Help.h"
#include "PositionResolution.h"
#include "SqlQuery.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

Tspecform* specform = nullptr;

namespace {

constexpr int HelpContextPositionSpecify = 70;

} // namespace

Tspecform::Tspecform(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    setFont(font);
    setModal(true);
    setFixedSize(480, 262);

    Label1 = new QLabel(QStringLiteral("Please specify the Position you are refering to..."), this);
    Label1->setGeometry(12, 8, 456, 20);

    Query1 = &PositionQuery();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setGeometry(12, 32, 456, 180);
    DBGrid1->setDataSet(Query1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataSource2 = DBGrid1->tableModel();

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setGeometry(268, 222, 96, 30);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &Tspecform::BitBtn1Click);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"), this);
    BitBtn2->setGeometry(372, 222, 96, 30);
    connect(BitBtn2, &QPushButton::clicked, this, &Tspecform::BitBtn2Click);

    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1),
                            static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        SetHelpContext(widget, HelpContextPositionSpecify);

    Table1 = new DbfTable(this);
    Table1->setTableName(QStringLiteral("AIRDATA.DBF"));
    DataSource1 = new DbTableModel(Table1, this);

    FormCreate();
    SetPositionChooser([this](SqlQuery&) { choose(); });
}

Tspecform::~Tspecform() {
    SetPositionChooser(nullptr);
    if (specform == this)
        specform = nullptr;
}

void Tspecform::FormCreate() {
    setWindowTitle(QStringLiteral("Kestro 1.11 - Position Specify"));
    const QString folder = ProgramFolder() + QLatin1Char('/');
    Table1->close();
    Table1->setDatabaseName(folder);
    Table1->open();
    Query1->setDatabaseName(folder);
}

void Tspecform::choose() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    DBGrid1->setFocus();
    exec();
}

void Tspecform::BitBtn1Click() {
    accept();
}

void Tspecform::BitBtn2Click() {
    HelpCommand(HELP_CONTEXT, HelpContextPositionSpecify);
}
