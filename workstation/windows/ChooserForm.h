#pragma once

#include <QDialog>
#include <QString>

class DbTableModel;
class DbfTable;
class QLabel;
class QPushButton;
class SqlQuery;
class TDBGrid;

// What the two Specify choosers share: a prompt, a grid on the look-up's own query, OK and
// Help, and the reference table bound to the program folder. A chooser never refuses:
// however it closes, the query's current row is taken.
class TChooserForm : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString prompt;
        QString caption;
        QString tableName;
        int helpContext;
    };
    TChooserForm(const Texts& texts, SqlQuery& query, QWidget* parent);

    QLabel* Label1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    SqlQuery* Query1 = nullptr;          // the look-up's own query
    DbTableModel* DataSource2 = nullptr; // on Query1, shown by DBGrid1
    DbfTable* Table1 = nullptr;
    DbTableModel* DataSource1 = nullptr; // on Table1

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void choose();

private:
    Texts texts;
};
