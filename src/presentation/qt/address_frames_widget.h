#pragma once
// The connection panel's three address frames over the start screen: external and internal
// address, other addresses, and the port. A double click on a value copies it (the owner
// decides how); the frames show what an AddressFields holds.
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace qel {

namespace connectivity {
struct AddressFields;
}

class AddressFramesWidget : public QWidget {
    Q_OBJECT
public:
    explicit AddressFramesWidget(QWidget* parent = nullptr);

    // Shows the fields' values.
    void refresh(const connectivity::AddressFields& fields);
    // Captions and tooltips in the current language.
    void applyLanguage();
    // Puts the frames at their places inside the start screen panel whose box is given.
    void placeInside(const QRect& island);

    // A double click on IPext, IPint or portek.
    std::function<void(QLabel* field)> onCopyRequest;

    QLabel* IPext() const { return IPext_; }
    QLabel* IPint() const { return IPint_; }
    QLabel* portek() const { return portek_; }
    QPlainTextEdit* IPot() const { return IPot_; }
    QLabel* Extl() const { return Extl_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Places and sizes in 1/1440 inch within the start screen panel.
    static QRect twipsToPixels(int x, int y, int width, int height);

private:
    QFrame* addressFrame_;
    QFrame* portFrame_;
    QFrame* otherFrame_;
    QLabel* Extl_;
    QLabel* IPext_;
    QLabel* Intl_;
    QLabel* IPint_;
    QLabel* Porteklab_;
    QLabel* portek_;
    QLabel* Otherl_;
    QPlainTextEdit* IPot_;
};

} // namespace qel
