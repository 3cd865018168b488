// Loading a lead file of 1,000,000 lines (about 80 MB, Windows-1252) into the
// reader, then reading every line at random and in sequence. Prints the time of
// each step and the memory the loaded file holds beyond its own bytes, per line:
// the reader keeps one buffer and an index of line starts, never a string per
// line. Target: at most 16 bytes per line beyond the file's bytes.

#include "foundation/ArquivoCSV.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace {

constexpr int Linhas = 1000000;

long residenteBytes()
{
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long residente = 0;
    statm >> total >> residente;
    return residente * sysconf(_SC_PAGESIZE);
}

bool gerarArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    QByteArray bloco;
    bloco.append("Nome;CPF;DDD;Telefone;Cidade;Valor\r\n");
    for (int i = 1; i < Linhas; ++i) {
        bloco.append(QByteArray("Cliente n\xfamero ") + QByteArray::number(i) + " da Concei\xe7\xe3o;" +
                     QByteArray::number(10000000000LL + i * 7919LL) + ";11;9" + QByteArray::number(80000000 + i) +
                     ";\"S\xe3o Paulo; SP\";" + QByteArray::number(i % 100000) + ".50\r\n");
        if (bloco.size() > (1 << 20)) {
            arquivo.write(bloco);
            bloco.clear();
        }
    }
    arquivo.write(bloco);
    return true;
}

} // namespace

int main()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("leads.csv"));
    if (!pasta.isValid() || !gerarArquivo(caminho)) {
        std::fprintf(stderr, "could not write the file\n");
        return 1;
    }

    const long antes = residenteBytes();
    QElapsedTimer relogio;
    relogio.start();
    TArquivoCSV arquivo;
    arquivo.CarregarArquivo(caminho);
    const qint64 msCarga = relogio.elapsed();
    const long depois = residenteBytes();
    const double porLinha = double(depois - antes - arquivo.getConteudo().size()) / arquivo.getQtdeLinhas();

    relogio.restart();
    std::mt19937 sorteio(7);
    std::uniform_int_distribution<int> indice(0, arquivo.getQtdeLinhas() - 1);
    qsizetype campos = 0;
    for (int i = 0; i < 100000; ++i)
        campos += arquivo.getLinha(indice(sorteio), u';').size();
    const qint64 msAleatorio = relogio.elapsed();

    relogio.restart();
    QStringList linha;
    while (arquivo.getNextLinha(linha, u';', -1))
        campos += linha.size();
    const qint64 msSequencial = relogio.elapsed();

    std::printf("lines: %d, file: %lld bytes, fields read: %lld\n", arquivo.getQtdeLinhas(),
                static_cast<long long>(arquivo.getConteudo().size()), static_cast<long long>(campos));
    std::printf("load: %lld ms; 100,000 random lines: %lld ms; every line in sequence: %lld ms\n",
                static_cast<long long>(msCarga), static_cast<long long>(msAleatorio),
                static_cast<long long>(msSequencial));
    std::printf("memory beyond the file's bytes: %.1f bytes per line (target <= 16)\n", porLinha);
    return porLinha <= 16 ? 0 : 2;
}
