#pragma once
// ctrl_SkinableButtonTransp: a push button drawn from a skin strip with transparent (magenta)
// corners, used for the chat window's "Send". No hover look: press shows the pressed face,
// a release over it raises the click.
#include <QWidget>
#include <functional>

#include "presentation/skinned_button.h"

namespace qel {

class SkinableButtonTransp : public QWidget {
public:
    explicit SkinableButtonTransp(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    // indb 1: light cyan caption.
    void setIndb(int indb);
    ButtonLook look() const { return state_.look; }

    std::function<void()> onClick;

    QSize sizeHint() const override { return {72, ButtonFaceHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void loadSkin();

    SceneElement state_;
    QString caption_;
    int indb_ = 0;
};

} // namespace qel
