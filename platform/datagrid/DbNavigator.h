#pragma once

#include <QWidget>

class DbfDataSet;
class QToolButton;

// The navigator bar of a data-aware grid: first, prior, next, last, insert, delete, edit,
// post, cancel, refresh, each enabled only when it can act.
class TDBNavigator final : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);

    void setDataSet(DbfDataSet* dataSet);
    DbfDataSet* dataSet() const { return set; }

    QToolButton* nbFirst = nullptr;
    QToolButton* nbPrior = nullptr;
    QToolButton* nbNext = nullptr;
    QToolButton* nbLast = nullptr;
    QToolButton* nbInsert = nullptr;
    QToolButton* nbDelete = nullptr;
    QToolButton* nbEdit = nullptr;
    QToolButton* nbPost = nullptr;
    QToolButton* nbCancel = nullptr;
    QToolButton* nbRefresh = nullptr;

private:
    QToolButton* addButton(const QString& text, const QString& hint, void (TDBNavigator::*action)());
    void updateButtons();
    void first();
    void prior();
    void next();
    void last();
    void insert();
    void remove();
    void edit();
    void post();
    void cancel();
    void refresh();

    DbfDataSet* set = nullptr;
};
