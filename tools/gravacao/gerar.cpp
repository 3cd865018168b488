// brisvane-gravacao-gerar: writes a synthetic two-party recording of speech.
//   brisvane-gravacao-gerar SAIDA.ump [--segundos N] [--g729 PREFIXO]
// Without --segundos each party lasts as long as its sentence; with it, each
// party's frames repeat until N seconds. --g729 also writes each party's bare
// G.729 frames to PREFIXO0.g729 and PREFIXO1.g729.
#include "GeradorUMP.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

bool gravar(const QString &nome, const QByteArray &dados)
{
    QFile arquivo(nome);
    return arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) && arquivo.write(dados) == dados.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    int segundos = 0;
    QString prefixoG729;
    QString saida;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--segundos") && i + 1 < args.size())
            segundos = args[++i].toInt();
        else if (args[i] == QLatin1String("--g729") && i + 1 < args.size())
            prefixoG729 = args[++i];
        else
            saida = args[i];
    }
    if (saida.isEmpty()) {
        err << "uso: brisvane-gravacao-gerar SAIDA.ump [--segundos N] [--g729 PREFIXO]\n";
        return 2;
    }
    const struct
    {
        quint32 ssrc;
        const char *voz;
        const char *texto;
    } falas[] = {
        {4101, "pt-br", "Bom dia, aqui é a central de atendimento. Em que posso ajudar o senhor hoje?"},
        {4202, "pt-br+f3", "Eu gostaria de saber o saldo da minha fatura e a data de vencimento, por favor."},
    };
    std::vector<TParteG729> partes;
    for (const auto &fala : falas) {
        QString erro;
        const auto pcm = TGeradorUMP::FalaSintetica(QString::fromUtf8(fala.texto), QString::fromUtf8(fala.voz), &erro);
        if (pcm.empty()) {
            err << erro << "\n";
            return 1;
        }
        QByteArray quadros = TGeradorUMP::CodificarG729(pcm);
        if (segundos > 0)
            quadros = TGeradorUMP::Repetir(quadros, segundos);
        partes.push_back({fala.ssrc, quadros});
    }
    bool ok = gravar(saida, TGeradorUMP::GerarUMP(partes));
    for (size_t i = 0; ok && !prefixoG729.isEmpty() && i < partes.size(); ++i)
        ok = gravar(prefixoG729 + QString::number(i) + QLatin1String(".g729"), partes[i].Quadros);
    if (!ok) {
        err << "não foi possível gravar " << saida << "\n";
        return 1;
    }
    return 0;
}
