#include "ChooserForm.h"

#include "AppPaths.h"
#include "ConnectHandler.h"
#include "DbGrid.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Help.h"
#include "KestroApplication.h"
#include "PixelFont.h"
#include "SqlQuery.h"
#include "WindowOrder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TChooserForm::TChooserForm(const Texts& formTexts, SqlQuery& query, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      texts(formTexts)
{
    setFont(PixelFont(QStringLiteral("Times New Roman"), 13));
    setModal(true);
    setFixedSize(480, 262);

    Label1 = new QLabel(texts.prompt, this);
    Label1->setGeometry(12, 8, 456, 20);

    Query1 = &query;
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setGeometry(12, 32, 456, 180);
    DBGrid1->setDataSet(Query1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of the same name differ in what follows it, so every text shows whole.
    DBGrid1->setColumnsFitTheirTexts(true);
    DataSource2 = DBGrid1->tableModel();

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setGeometry(268, 222, 96, 30);
    BitBtn1->setDefault(true);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &TChooserForm::BitBtn1Click);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"), this);
    BitBtn2->setGeometry(372, 222, 96, 30);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &TChooserForm::BitBtn2Click);

    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1),
                            static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        SetHelpContext(widget, texts.helpContext);

    Table1 = new DbfTable(this);
    Table1->setTableName(texts.tableName);
    DataSource1 = new DbTableModel(Table1, this);

    // A table that cannot be opened is shown and leaves the chooser in place, so the look-up
    // still has it once the table is there.
    RunStep([this] { FormCreate(); });
}

void TChooserForm::FormCreate()
{
    setWindowTitle(texts.caption);
    const QString folder = ProgramFolder() + QLatin1Char('/');
    Table1->close();
    Table1->setDatabaseName(folder);
    Table1->open();
    Query1->setDatabaseName(folder);
}

void TChooserForm::choose()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    DBGrid1->setFocus();
    ExecModal(this);
}

void TChooserForm::BitBtn1Click()
{
    accept();
}

void TChooserForm::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, texts.helpContext);
}
