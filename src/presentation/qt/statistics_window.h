#pragma once
// The "Statistics" window of the Details menu: one row per game and player mode that has
// anything counted, and a Reset button that asks first.
#include <QDialog>
#include <functional>

#include "presentation/statistics.h"

class QTableWidget;
class QPushButton;
class QLabel;

namespace qel {

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* owner);

    // Fills the table from the counts (and the captions in the current language).
    void showStatistics(const Statistics& stats);

    QTableWidget* table() const { return table_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* emptyNote() const { return empty_; }

    // Asks the question; true for "Yes". The skinned box by default; tests answer themselves.
    std::function<bool(const QString& question)> ask;
    // Runs after the user agreed to reset.
    std::function<void()> onReset;

private:
    void resetClicked();

    QTableWidget* table_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* empty_ = nullptr;
};

// The caption of a statistics game and of a player mode in the current language.
QString statsGameCaption(StatsGame game);
QString statsModeCaption(PlayerMode mode);

} // namespace qel
