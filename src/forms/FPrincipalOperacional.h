#pragma once

#include <QMainWindow>

// The operator's main window. For now it only tells who is logged in; the
// operator console fills it.
class TFPrincipalOperacional : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFPrincipalOperacional(QWidget *parent = nullptr);
    ~TFPrincipalOperacional() override;
};

// The operator main window of the run; nullptr in administration mode.
extern TFPrincipalOperacional *objFOperacional;
