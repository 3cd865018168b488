#pragma once

#include "data/import/ParametrosImportacao.h"

#include <QDate>
#include <QString>

#include <optional>

// What the "Importar Arquivo" screen collects, and its rules: the checks in
// their order, the texts it shows and the parameters it hands the preview.
struct TEstadoImportarArquivo
{
    enum class TLote { Nenhum, Novo, Complemento };
    enum class TBuscaSkill { Nenhuma, ApenasLote, Todos };

    int idLayout = 0;
    QString Arquivo;
    TRegTipoArquivoLayout Tipo = TRegTipoArquivoLayout::talNenhum;
    int IndiceSeparador = -1; // 0 ";", 1 ",", 2 TAB
    bool PossuiHeader = false;

    TLote Lote = TLote::Nenhum;
    QString DescricaoLote;
    int idSkillLote = 0;
    QDate VigenciaInicio = QDate::currentDate();
    QDate VigenciaFim = QDate::currentDate();
    bool ConsultaListaRestritiva = true;
    qint64 idLoteComplemento = 0;
    int idSkillLoteComplemento = 0;

    TRecParamTratamentoImp Tratamento; // idSkill is filled by the rules
    TBuscaSkill BuscaSkill = TBuscaSkill::Nenhuma;
};

// The control a refusal points at.
enum class TCampoImportarArquivo {
    Layout, Arquivo, Tipo, Separador, DescricaoLote, SkillLote, Vigencia, LoteComplemento, EscolhaLote,
    DiasDescanso, BuscaSkill
};

struct TRecusaImportarArquivo
{
    QString Mensagem;
    TCampoImportarArquivo Campo;
};

namespace RegrasImportarArquivo {

extern const QString Caption; // "Importação"

// The first check that fails, in the screen's order; nothing when all pass.
std::optional<TRecusaImportarArquivo> Validar(const TEstadoImportarArquivo &e);

// The kind of a file by its extension (any case); talNenhum for another.
TRegTipoArquivoLayout TipoPelaExtensao(const QString &Arquivo);
// "N Dias" for the validity, or "Inválido" when the end is before the start.
QString TextoVigencia(const QDate &Inicio, const QDate &Fim);
bool isVigenciaValida(const QDate &Inicio, const QDate &Fim);
// "N Registros": the data lines of a file of `Linhas` non-blank lines.
QString TextoQtdeRegistros(int Linhas, bool PossuiHeader);
// The non-blank lines of a file of that kind (the header included): what
// the screen counts as soon as a file is chosen. Raises the reader's message.
int ContarLinhas(const QString &Arquivo, TRegTipoArquivoLayout Tipo);
// The separator character of a combo entry (0 ";", 1 ",", 2 TAB).
QChar SeparadorDoIndice(int Indice);

// The parameters handed to the preview.
TRecParamArquivo ParamArquivo(const TEstadoImportarArquivo &e);
TRecParamNovoLote ParamNovoLote(const TEstadoImportarArquivo &e);
TRecParamTratamentoImp ParamTratamento(const TEstadoImportarArquivo &e);

} // namespace RegrasImportarArquivo
