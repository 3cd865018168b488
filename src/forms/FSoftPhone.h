#pragma once

#include "softphone/AudioSip.h"
#include "softphone/Softphone.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStatusBar;
class QTabWidget;
class QTimer;

// The operator's SIP phone, docked in the operator window: the compact
// panel (title "Fone", level bars, volume, microphone, mute and dial pad
// buttons), one side panel at a time (speaker slider, microphone slider,
// dial pad, settings with the "Registro" and "Audio" tabs) and the call
// state in its status bar. What it shows comes from TSoftphone.
class TFSoftPhone : public QWidget
{
    Q_OBJECT

public:
    TFSoftPhone(TSoftphone &Softphone, TAudioSip &Audio, QWidget *parent = nullptr);

    // Who may open the settings: a profile right of the user (no password
    // of its own). Closed to everybody when not set.
    std::function<bool()> PodeAbrirConfiguracoes;
    // Opens or hides the settings panel (the title's menu item).
    void AlternarConfiguracoes();

    // ---- for the window and the tests
    QLabel *lblTitulo;
    QProgressBar *pbNivelAltoFalante;
    QProgressBar *pbNivelMicrofone;
    QPushButton *btnAumentar;
    QPushButton *btnVolume;
    QPushButton *btnDiminuir;
    QPushButton *btnMicrofone;
    QPushButton *btnMudo;
    QPushButton *btnDialPad;
    QWidget *pnlVolume;
    QSlider *sldVolume;
    QLabel *lblTurbo;
    QWidget *pnlMicrofone;
    QSlider *sldMicrofone;
    QWidget *pnlDialPad;
    QWidget *pnlConfiguracoes;
    QTabWidget *tabConfiguracoes;
    QLineEdit *edtServidor;
    QLineEdit *edtPorta;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QLineEdit *edtMeuIP;
    QCheckBox *chkCapturarMeuIPAutomatico;
    QLabel *pnlStatusUsuario;
    QPushButton *btnRegistrar;
    QPushButton *btnDesfazerRegistro;
    QComboBox *cmbSaida;
    QComboBox *cmbEntrada;
    QPushButton *btnAtualizarAudio;
    QStatusBar *StatusBar;

private:
    QWidget *CriarPainelConfiguracoes();
    QWidget *CriarDialPad();
    void AbrirPainel(QWidget *Painel);
    void Exibir();
    void ExibirVolume();
    void CarregarDispositivos();
    void LerCampos();

    TSoftphone &FSoftphone;
    TAudioSip &FAudio;
    QTimer *tmrNiveis;
    // The connection data last put in the fields.
    TDadosConexaoSoftphone FDadosExibidos;
    bool FCamposCarregados = false;
};
