/*
 * The softphone panel: a compact column with level bars and call buttons, plus four side panels
 * (volume, microphone, dial pad, settings), at most one of them open. Clicks go to TSoftphone
 * (volume, call, registration) or to TAudioSip (devices, microphone, levels), always inside
 * ExecutarProtegido. Each change is then redrawn by Exibir or ExibirVolume. The softphone's
 * OnAlterado and its registration's OnRegistrado are hooked here, so changes that start in the
 * softphone also redraw the panel. The settings panel opens only when PodeAbrirConfiguracoes
 * allows it.
 */
#include "forms/FSoftPhone.h"

#include "app/AcaoProtegida.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The level bars refresh every 50 ms, twenty times a second, while the call controls are enabled.
constexpr int MsNiveis = 50;

// A thin vertical bar from 0 to 100 with no text. An invalid colour keeps the style's default
// chunk colour.
QProgressBar *NovaBarraNivel(QWidget *pai, const QString &nome, const QColor &cor)
{
    auto *barra = new QProgressBar(pai);
    barra->setObjectName(nome);
    barra->setOrientation(Qt::Vertical);
    barra->setRange(0, 100);
    barra->setValue(0);
    barra->setTextVisible(false);
    barra->setFixedWidth(10);
    if (cor.isValid())
        barra->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(cor.name()));
    return barra;
}

// The slider position as a percentage of its range. For example, 230 on 0..255 gives 100*230/255 =
// 90.2, shown as "90%". An empty range gives "0%".
QString Percentual(const QSlider *slider)
{
    const int faixa = slider->maximum() - slider->minimum();
    return QString::number(faixa > 0 ? qRound(100.0 * (slider->value() - slider->minimum()) / faixa) : 0)
         + QLatin1Char('%');
}

} // namespace

TFSoftPhone::TFSoftPhone(TSoftphone &Softphone, TAudioSip &Audio, QWidget *parent)
    : QWidget(parent), FSoftphone(Softphone), FAudio(Audio)
{
    lblTitulo = new QLabel(QStringLiteral("Fone"), this);
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    lblTitulo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The speaker bar keeps the default colour and the microphone bar is red.
    pbNivelAltoFalante = NovaBarraNivel(this, QStringLiteral("pbNivelAltoFalante"), {});
    pbNivelMicrofone = NovaBarraNivel(this, QStringLiteral("pbNivelMicrofone"), Qt::red);

    btnAumentar = new QPushButton(QStringLiteral("+"), this);
    btnAumentar->setToolTip(QStringLiteral("Aumentar Volume"));
    btnVolume = new QPushButton(this);
    btnVolume->setToolTip(QStringLiteral("Volume Alto Falante"));
    btnDiminuir = new QPushButton(QStringLiteral("-"), this);
    btnDiminuir->setToolTip(QStringLiteral("Diminuir Volume"));
    btnMicrofone = new QPushButton(this);
    btnMicrofone->setToolTip(QStringLiteral("Volume Microfone"));
    btnMudo = new QPushButton(QStringLiteral("Mudo"), this);
    btnMudo->setCheckable(true);
    btnDialPad = new QPushButton(QStringLiteral("Dial Pad"), this);

    pnlVolume = new QWidget(this);
    sldVolume = new QSlider(Qt::Vertical, pnlVolume);
    sldVolume->setRange(0, TVolumeSoftphone::VolumeMaximo);
    // The volume slider starts at its maximum; ExibirVolume at the end of the constructor then
    // sets it from the softphone's volume.
    sldVolume->setValue(TVolumeSoftphone::VolumeMaximo);
    lblTurbo = new QLabel(pnlVolume);
    auto *volume = new QVBoxLayout(pnlVolume);
    volume->addWidget(sldVolume, 1);
    volume->addWidget(lblTurbo);

    pnlMicrofone = new QWidget(this);
    sldMicrofone = new QSlider(Qt::Vertical, pnlMicrofone);
    sldMicrofone->setRange(0, 255);
    // The microphone slider starts at 230 out of 255.
    sldMicrofone->setValue(230);
    (new QVBoxLayout(pnlMicrofone))->addWidget(sldMicrofone);

    // The settings panel is built here, before the connects below, because they use btnRegistrar,
    // cmbSaida and the other widgets it creates.
    pnlDialPad = CriarDialPad();
    pnlConfiguracoes = CriarPainelConfiguracoes();
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto *botoes = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btnAumentar), static_cast<QWidget *>(btnVolume),
                       static_cast<QWidget *>(btnDiminuir), static_cast<QWidget *>(btnMicrofone),
                       static_cast<QWidget *>(btnMudo), static_cast<QWidget *>(btnDialPad)})
        botoes->addWidget(w);
    botoes->addStretch(1);
    auto *barras = new QHBoxLayout;
    barras->addWidget(pbNivelAltoFalante);
    barras->addWidget(pbNivelMicrofone);
    barras->addLayout(botoes);
    auto *compacto = new QVBoxLayout;
    compacto->addWidget(lblTitulo);
    compacto->addLayout(barras, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(compacto);
    for (QWidget *painel : {pnlVolume, pnlMicrofone, pnlDialPad, pnlConfiguracoes})
        corpo->addWidget(painel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addWidget(StatusBar);
    // Passing nullptr hides all four panels, so the widget starts compact.
    AbrirPainel(nullptr);

    tmrNiveis = new QTimer(this);
    tmrNiveis->setInterval(MsNiveis);
    connect(tmrNiveis, &QTimer::timeout, this, [this] {
        pbNivelAltoFalante->setValue(FAudio.getNivelAltoFalante());
        pbNivelMicrofone->setValue(FAudio.getNivelMicrofone());
    });

    // Shared by + and -. It moves the volume one step up or down, then redraws the slider, the
    // button text and the speaker volume from the softphone's value.
    auto volumePasso = [this](int passo) {
        ExecutarProtegido(QStringLiteral("Softphone"), [&] {
            FSoftphone.getVolume().AumentarVolume(passo);
            ExibirVolume();
        });
    };
    connect(btnAumentar, &QPushButton::clicked, this, [volumePasso] { volumePasso(TVolumeSoftphone::Passo); });
    connect(btnDiminuir, &QPushButton::clicked, this, [volumePasso] { volumePasso(-TVolumeSoftphone::Passo); });
    connect(btnVolume, &QPushButton::clicked, this, [this] { AbrirPainel(pnlVolume); });
    connect(btnMicrofone, &QPushButton::clicked, this, [this] { AbrirPainel(pnlMicrofone); });
    connect(btnDialPad, &QPushButton::clicked, this, [this] { AbrirPainel(pnlDialPad); });
    connect(sldVolume, &QSlider::valueChanged, this, [this](int valor) {
        // Changes are ignored while the slider is disabled; ExibirVolume disables it whenever the
        // softphone's volume state does not allow the slider.
        if (!sldVolume->isEnabled())
            return;
        ExecutarProtegido(QStringLiteral("Softphone"), [&] {
            FSoftphone.getVolume().setVolumeNormal(valor);
            ExibirVolume();
        });
    });
    connect(sldMicrofone, &QSlider::valueChanged, this, [this](int valor) {
        ExecutarProtegido(QStringLiteral("Softphone"), [&] {
            // Values below 206 are raised to 206 before they reach the audio, so the slider at 0
            // still sends 206. The button shows the slider's own percentage, not the value sent.
            FAudio.setVolumeMicrofone(std::max(valor, 206));
            btnMicrofone->setText(Percentual(sldMicrofone));
        });
    });
    connect(btnMudo, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(QStringLiteral("Mudo"), [this] {
            FSoftphone.getChamada().AlternarMudo();
            Exibir();
        });
    });
    // A right click on the title offers "Abrir Configurações", which toggles the settings panel.
    connect(lblTitulo, &QLabel::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Abrir Configurações"), this, [this] {
            ExecutarProtegido(QStringLiteral("Abrir Configurações"), [this] { AlternarConfiguracoes(); });
        });
        menu.exec(lblTitulo->mapToGlobal(p));
    });

    // The handler already set on the softphone is kept and called first, so other listeners still
    // hear each change before the panel redraws.
    const auto anterior = FSoftphone.OnAlterado;
    FSoftphone.OnAlterado = [this, anterior] {
        if (anterior)
            anterior();
        Exibir();
    };
    connect(btnRegistrar, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(QStringLiteral("Registrar"), [this] {
            // The fields are read into the softphone before registering, so the registration uses
            // what is on screen.
            LerCampos();
            FSoftphone.RegistrarUsuario();
            Exibir();
        });
    });
    connect(btnDesfazerRegistro, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(QStringLiteral("Desfazer Registro"), [this] {
            FSoftphone.DesfazerRegistro();
            Exibir();
        });
    });
    connect(btnAtualizarAudio, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(QStringLiteral("Softphone"), [this] { CarregarDispositivos(); });
    });
    // activated fires only on a user's choice, not on the clear-and-fill in CarregarDispositivos,
    // so reloading the lists never switches devices. TListaDispositivos maps the index to a
    // device.
    connect(cmbSaida, &QComboBox::activated, this, [this](int i) {
        ExecutarProtegido(QStringLiteral("Softphone"),
                          [&] { FAudio.setSaidaAtiva(TListaDispositivos::DispositivoEscolhido(i)); });
    });
    connect(cmbEntrada, &QComboBox::activated, this, [this](int i) {
        ExecutarProtegido(QStringLiteral("Softphone"),
                          [&] { FAudio.setEntradaAtiva(TListaDispositivos::DispositivoEscolhido(i)); });
    });
    // This replaces any earlier handler. After each registration, gain control is switched off and
    // the device lists are reloaded.
    FSoftphone.getRegistro().OnRegistrado = [this] {
        FAudio.setControleGanho(false);
        CarregarDispositivos();
    };

    // The first drawing: volume, then the microphone percentage, then registration and call state.
    ExibirVolume();
    btnMicrofone->setText(Percentual(sldMicrofone));
    Exibir();
}

QWidget *TFSoftPhone::CriarDialPad()
{
    auto *painel = new QWidget(this);
    auto *grade = new QGridLayout(painel);
    // Twelve keys, three per row. Index i goes to row i/3, column i%3, so '*' (index 9) lands at
    // row 3, column 0 and '#' (index 11) at row 3, column 2.
    const QString teclas = QStringLiteral("123456789*0#");
    for (int i = 0; i < teclas.size(); ++i) {
        const QChar tecla = teclas[i];
        auto *botao = new QPushButton(QString(tecla), painel);
        // Object names are btnDial plus the digit, or Asterisco and Sustenido for '*' and '#'.
        botao->setObjectName(QStringLiteral("btnDial") + (tecla == QLatin1Char('*')   ? QStringLiteral("Asterisco")
                                                          : tecla == QLatin1Char('#') ? QStringLiteral("Sustenido")
                                                                                      : QString(tecla)));
        grade->addWidget(botao, i / 3, i % 3);
        connect(botao, &QPushButton::clicked, this, [this, tecla] {
            // Each key passes its own character to the current call's DigitarDTMF.
            ExecutarProtegido(QStringLiteral("Dial Pad"), [&] { FSoftphone.getChamada().DigitarDTMF(tecla); });
        });
    }
    return painel;
}

QWidget *TFSoftPhone::CriarPainelConfiguracoes()
{
    auto *painel = new QWidget(this);
    tabConfiguracoes = new QTabWidget(painel);

    auto *registro = new QWidget(tabConfiguracoes);
    edtServidor = new QLineEdit(registro);
    edtPorta = new QLineEdit(QStringLiteral("5060"), registro);
    // The port defaults to 5060 and accepts only 1 to 65535.
    edtPorta->setValidator(new QIntValidator(1, 65535, edtPorta));
    edtUsuario = new QLineEdit(registro);
    edtSenha = new QLineEdit(registro);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtMeuIP = new QLineEdit(registro);
    chkCapturarMeuIPAutomatico = new QCheckBox(QStringLiteral("Auto Capturar Meu IP"), registro);
    chkCapturarMeuIPAutomatico->setChecked(true);
    pnlStatusUsuario = new QLabel(registro);
    pnlStatusUsuario->setAutoFillBackground(true);
    btnRegistrar = new QPushButton(QStringLiteral("Registrar"), registro);
    btnDesfazerRegistro = new QPushButton(QStringLiteral("Desfazer Registro"), registro);
    auto *campos = new QFormLayout(registro);
    campos->addRow(QStringLiteral("Servidor"), edtServidor);
    campos->addRow(QStringLiteral("Porta"), edtPorta);
    campos->addRow(QStringLiteral("Usuário"), edtUsuario);
    campos->addRow(QStringLiteral("Senha"), edtSenha);
    campos->addRow(QStringLiteral("Meu IP"), edtMeuIP);
    campos->addRow(QString(), chkCapturarMeuIPAutomatico);
    campos->addRow(pnlStatusUsuario);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnRegistrar);
    acoes->addWidget(btnDesfazerRegistro);
    campos->addRow(acoes);
    tabConfiguracoes->addTab(registro, QStringLiteral("Registro"));

    auto *audio = new QWidget(tabConfiguracoes);
    cmbSaida = new QComboBox(audio);
    cmbEntrada = new QComboBox(audio);
    btnAtualizarAudio = new QPushButton(QStringLiteral("Atualizar"), audio);
    auto *dispositivos = new QFormLayout(audio);
    dispositivos->addRow(QStringLiteral("Alto Falante"), cmbSaida);
    dispositivos->addRow(QStringLiteral("Microfone"), cmbEntrada);
    dispositivos->addRow(QString(), btnAtualizarAudio);
    dispositivos->addRow(new QLabel(QStringLiteral("* As alterações de audio terão efeito na próxima ligação"), audio));
    tabConfiguracoes->addTab(audio, QStringLiteral("Audio"));

    (new QVBoxLayout(painel))->addWidget(tabConfiguracoes);
    // Toggling auto-capture redraws the panel, which enables or disables the "Meu IP" field.
    connect(chkCapturarMeuIPAutomatico, &QCheckBox::toggled, this, [this] { Exibir(); });
    return painel;
}

void TFSoftPhone::AbrirPainel(QWidget *Painel)
{
    // Each panel toggles: the named one opens if closed and closes if open, and every other panel
    // closes. nullptr closes all of them. For example, clicking Dial Pad twice opens it and then
    // closes it.
    for (QWidget *p : {pnlVolume, pnlMicrofone, pnlDialPad, pnlConfiguracoes})
        p->setVisible(p == Painel && !p->isVisible());
}

void TFSoftPhone::AlternarConfiguracoes()
{
    // Only opening needs the hook's approval, and closing is always allowed. With no hook set, the
    // panel never opens.
    if (!pnlConfiguracoes->isVisible() && !(PodeAbrirConfiguracoes && PodeAbrirConfiguracoes()))
        return;
    const bool abrir = !pnlConfiguracoes->isVisible();
    AbrirPainel(pnlConfiguracoes);
    // The devices are reloaded on each opening, so the lists show what the audio reports at that
    // moment.
    if (abrir)
        CarregarDispositivos();
}

void TFSoftPhone::LerCampos()
{
    // An empty password field keeps the password the softphone was given.
    const QString senha =
        edtSenha->text().isEmpty() ? FSoftphone.getRegistro().getDadosConexao().Senha : edtSenha->text();
    // Server, user and IP are trimmed. The port comes from toInt, which gives 0 for an empty
    // field. The typed password is cleared once it has been read.
    FSoftphone.setDadosConexao(edtServidor->text().trimmed(), edtPorta->text().toInt(), edtUsuario->text().trimmed(),
                               senha, edtMeuIP->text().trimmed(), chkCapturarMeuIPAutomatico->isChecked());
    edtSenha->clear();
}

void TFSoftPhone::CarregarDispositivos()
{
    // Both lists are rebuilt from scratch, and TListaDispositivos::IndiceAtivo selects the active
    // device in each.
    const auto saidas = FAudio.getDispositivosSaida();
    const auto entradas = FAudio.getDispositivosEntrada();
    cmbSaida->clear();
    cmbSaida->addItems(TListaDispositivos::Itens(saidas));
    cmbSaida->setCurrentIndex(TListaDispositivos::IndiceAtivo(saidas, FAudio.getSaidaAtiva()));
    cmbEntrada->clear();
    cmbEntrada->addItems(TListaDispositivos::Itens(entradas));
    cmbEntrada->setCurrentIndex(TListaDispositivos::IndiceAtivo(entradas, FAudio.getEntradaAtiva()));
}

void TFSoftPhone::ExibirVolume()
{
    const TVolumeSoftphone &v = FSoftphone.getVolume();
    // Every redraw sends the speaker volume to the audio, with the normal level and the turbo
    // value together.
    FAudio.setVolumeAltoFalante(v.getVolume().VolumeNormal, v.getVolume().Turbo);
    {
        // Signals are blocked so that setting the slider does not fire valueChanged and send the
        // same volume back to the softphone.
        const QSignalBlocker bloqueio(sldVolume);
        sldVolume->setValue(v.getVolume().VolumeNormal);
    }
    sldVolume->setEnabled(v.isSliderHabilitado());
    btnVolume->setText(v.getTextoVolume());
    QFont fonte = btnVolume->font();
    // A bold volume button marks the state in which the slider is disabled.
    fonte.setBold(!v.isSliderHabilitado());
    btnVolume->setFont(fonte);
    lblTurbo->setText(v.getTextoTurbo());
}

void TFSoftPhone::Exibir()
{
    const TRegistroSoftphone &registro = FSoftphone.getRegistro();
    const TExibicaoRegistro e = registro.getExibicao();
    const TDadosConexaoSoftphone &dados = registro.getDadosConexao();
    // The fields follow the data when it changes and while they cannot be
    // edited; otherwise they keep what the user typed.
    if (!FCamposCarregados || !e.CamposEditaveis || !(dados == FDadosExibidos)) {
        // What was loaded is remembered, so the next call can tell whether the softphone's data
        // changed.
        FCamposCarregados = true;
        FDadosExibidos = dados;
        edtServidor->setText(dados.Servidor);
        edtPorta->setText(dados.Porta);
        edtUsuario->setText(dados.Usuario);
        edtMeuIP->setText(dados.MeuIP);
        // Signals are blocked so that loading the box does not fire toggled, which would call
        // Exibir again from inside Exibir.
        const QSignalBlocker bloqueio(chkCapturarMeuIPAutomatico);
        chkCapturarMeuIPAutomatico->setChecked(dados.CapturarMeuIPAutomatico);
    }
    // The password is never shown filled in: the field only takes a new one.
    if (!e.CamposEditaveis)
        edtSenha->clear();
    pnlStatusUsuario->setText(e.Texto);
    QPalette paleta = pnlStatusUsuario->palette();
    // The background is red or green according to the registration status; any other status keeps
    // the window's own background.
    paleta.setColor(QPalette::Window, e.Cor == TCorStatusRegistro::Vermelho ? QColor(Qt::red)
                                      : e.Cor == TCorStatusRegistro::Verde  ? QColor(Qt::green)
                                                                            : palette().color(QPalette::Window));
    pnlStatusUsuario->setPalette(paleta);
    btnRegistrar->setEnabled(e.RegistrarHabilitado);
    btnDesfazerRegistro->setEnabled(e.DesfazerHabilitado);
    for (QLineEdit *campo : {edtServidor, edtPorta, edtUsuario, edtSenha})
        campo->setReadOnly(!e.CamposEditaveis);
    edtMeuIP->setReadOnly(!e.CamposEditaveis);
    // While the fields are editable, "Meu IP" is enabled only with auto-capture off. While they
    // are locked it stays enabled but read-only.
    edtMeuIP->setEnabled(!e.CamposEditaveis || !chkCapturarMeuIPAutomatico->isChecked());
    chkCapturarMeuIPAutomatico->setEnabled(e.CamposEditaveis);

    const bool registrado = registro.getStatus() == TStatusRegistro::srRegistrado;
    QPalette titulo = lblTitulo->palette();
    // The title takes the highlight colour when registered and is black otherwise.
    titulo.setColor(QPalette::WindowText, registrado ? palette().color(QPalette::Highlight) : QColor(Qt::black));
    lblTitulo->setPalette(titulo);

    const TChamadaSoftphone &chamada = FSoftphone.getChamada();
    const bool controles = chamada.isControlesHabilitados();
    for (QPushButton *b : {btnVolume, btnAumentar, btnDiminuir, btnMicrofone, btnDialPad})
        b->setEnabled(controles);
    btnMudo->setEnabled(chamada.isMudoHabilitado());
    btnMudo->setChecked(chamada.isMudo());
    // The level timer runs only while the call controls are enabled. When it stops, both bars drop
    // to zero instead of keeping the last level.
    if (controles && !tmrNiveis->isActive()) {
        tmrNiveis->start();
    } else if (!controles && tmrNiveis->isActive()) {
        tmrNiveis->stop();
        pbNivelAltoFalante->setValue(0);
        pbNivelMicrofone->setValue(0);
    }
    // The status bar shows the call's status text on every redraw.
    StatusBar->showMessage(chamada.getTextoStatus());
}
