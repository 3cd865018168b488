#pragma once

#include <QApplication>

// The program's application object. Its last-resort handler: a failure that
// an event handler let through is logged and shown, and the program goes on
// instead of ending.
class TAplicacao : public QApplication
{
    Q_OBJECT

public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
