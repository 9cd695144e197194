// A panel with a raised outer bevel, an optional lowered inner one, and a
// centred caption (used as a read-only text display).
#pragma once

#include <QFrame>
#include <QString>

namespace dotsmith::ui {

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    void SetLoweredInnerBevel(bool lowered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    bool loweredInner_ = false;
};

}  // namespace dotsmith::ui
