#pragma once

#include <QDialog>

class QStatusBar;

// The login window. It lives for the whole run and is the one holder of the
// current user and campaign.
class TFLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFLogin(QWidget *parent = nullptr);

    bool isUsuarioLogado() const { return UsuarioLogado; }
    QString getVersao() const { return Versao; }

private:
    QString Versao;
    bool UsuarioLogado = false;
    QStatusBar *stbStatus = nullptr;
};
