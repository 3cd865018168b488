/*
 * Holds the import screen's rules as free functions over TEstadoImportarArquivo. Validar returns
 * the first refusal together with the control to focus. The text helpers format what the screen
 * shows. Once the state passes, the Param functions translate it into the file, new-lot and
 * treatment parameters. No function here keeps state between calls.
 */
#include "app/RegrasImportarArquivo.h"

#include "foundation/ArquivoCSV.h"

#include <QFileInfo>

namespace RegrasImportarArquivo {

const QString Caption = QStringLiteral("Importação");

namespace {

using C = TCampoImportarArquivo;

// Turning on either rest rule makes the days and skill-search choices required.
bool isRegraDescanso(const TEstadoImportarArquivo &e)
{
    return e.Tratamento.DescansoTelefone || e.Tratamento.DescansoCPF;
}

} // namespace

TRegTipoArquivoLayout TipoPelaExtensao(const QString &Arquivo)
{
    // Takes the text after the last dot, lowercased: "Base.XLSX" gives talExcel, while "base.xls"
    // or a name without an extension gives talNenhum.
    const QString extensao = QFileInfo(Arquivo.trimmed()).suffix().toLower();
    if (extensao == QLatin1String("xlsx"))
        return TRegTipoArquivoLayout::talExcel;
    if (extensao == QLatin1String("csv"))
        return TRegTipoArquivoLayout::talCSV;
    return TRegTipoArquivoLayout::talNenhum;
}

bool isVigenciaValida(const QDate &Inicio, const QDate &Fim)
{
    return Inicio.isValid() && Fim.isValid() && Fim >= Inicio;
}

QString TextoVigencia(const QDate &Inicio, const QDate &Fim)
{
    if (!isVigenciaValida(Inicio, Fim))
        return QStringLiteral("Inválido");
    // Both ends count: from the 1st to the 10th gives "10 Dias", and a single day gives "1 Dias".
    return QString::number(Inicio.daysTo(Fim) + 1) + QStringLiteral(" Dias");
}

QString TextoQtdeRegistros(int Linhas, bool PossuiHeader)
{
    // E.g. 101 lines with a header are 100 records, and 0 lines stay 0 instead of becoming -1.
    const int registros = PossuiHeader && Linhas > 0 ? Linhas - 1 : Linhas;
    return QString::number(registros) + QStringLiteral(" Registros");
}

int ContarLinhas(const QString &Arquivo, TRegTipoArquivoLayout Tipo)
{
    TArquivoCSV arquivo;
    if (Tipo == TRegTipoArquivoLayout::talExcel)
        arquivo.CarregarArquivoExcel(Arquivo);
    else
        arquivo.CarregarArquivo(Arquivo);
    // Any kind other than Excel is read as text, and blank lines are left out of the count.
    return arquivo.getQtdeLinhas() - arquivo.getQtdeLinhasEmBranco();
}

QChar SeparadorDoIndice(int Indice)
{
    switch (Indice) {
    case 1: return QLatin1Char(',');
    case 2: return QLatin1Char('\t');
    // Any other index, including -1 for no choice, gives ';'.
    default: return QLatin1Char(';');
    }
}

std::optional<TRecusaImportarArquivo> Validar(const TEstadoImportarArquivo &e)
{
    auto recusa = [](const char *texto, C campo) {
        return std::optional<TRecusaImportarArquivo>(TRecusaImportarArquivo{QString::fromUtf8(texto), campo});
    };
    if (e.idLayout <= 0)
        return recusa("Campo \"Layout\" é obrigatório", C::Layout);
    if (e.Arquivo.trimmed().isEmpty())
        return recusa("Campo \"Arquivo\" é obrigatório", C::Arquivo);
    if (e.Tipo == TRegTipoArquivoLayout::talNenhum)
        return recusa("O tipo do arquivo não foi definido. Verifique.", C::Tipo);
    // This runs only once the kind is known to be set, so a mismatch means the chosen kind and the
    // file's extension disagree.
    if (TipoPelaExtensao(e.Arquivo) != e.Tipo)
        return recusa("O arquivo carregado esta diferente do tipo do arquivo selecionado. Verifique.", C::Arquivo);
    // Only CSV needs a separator; for Excel the index is not checked.
    if (e.Tipo == TRegTipoArquivoLayout::talCSV && (e.IndiceSeparador < 0 || e.IndiceSeparador > 2))
        return recusa("Para o tipo CSV é obrigatório a seleção do caracter separador de coluna. Verifique.", C::Separador);
    if (e.Lote == TEstadoImportarArquivo::TLote::Novo) {
        if (e.DescricaoLote.trimmed().isEmpty())
            return recusa("Campo \"Descrição\" do novo lote é obrigatório.", C::DescricaoLote);
        if (e.idSkillLote <= 0)
            return recusa("Campo \"Skill\" do novo lote é obrigatório.", C::SkillLote);
        if (!isVigenciaValida(e.VigenciaInicio, e.VigenciaFim))
            return recusa("Campo \"Vigencia Inicio / Fim\" do novo lote esta inválido.", C::Vigencia);
    } else if (e.Lote == TEstadoImportarArquivo::TLote::Complemento) {
        if (e.idLoteComplemento <= 0)
            return recusa("Selecione o lote de complemento.", C::LoteComplemento);
    } else {
        // Choosing neither a new lot nor a complement is refused before the rest rules are looked
        // at.
        return recusa("Escolha entre criar um novo lote ou complementar um lote já existente", C::EscolhaLote);
    }
    if (isRegraDescanso(e)) {
        if (e.Tratamento.DiasDescanso <= 0)
            return recusa("Escolha a quantidade de dias para aplicar a regra de descanso.", C::DiasDescanso);
        if (e.BuscaSkill == TEstadoImportarArquivo::TBuscaSkill::Nenhuma)
            return recusa("Regra de Descanso: selecione entre \"Buscar em Todos os Skills\" ou \"Buscar Apenas no "
                          "Skill do Lote a Importar\".",
                          C::BuscaSkill);
    }
    return std::nullopt;
}

TRecParamArquivo ParamArquivo(const TEstadoImportarArquivo &e)
{
    TRecParamArquivo p;
    p.FileName = e.Arquivo.trimmed();
    p.idTipoArquivoLayout = e.Tipo;
    p.SeparadorCSV = SeparadorDoIndice(e.IndiceSeparador);
    p.PossuiHeader = e.PossuiHeader;
    return p;
}

TRecParamNovoLote ParamNovoLote(const TEstadoImportarArquivo &e)
{
    TRecParamNovoLote p;
    p.Descricao = e.DescricaoLote.trimmed();
    p.idSkill = e.idSkillLote;
    // The lot covers whole days: from midnight of the first day to the last second of the final
    // day.
    p.VigenciaInicio = QDateTime(e.VigenciaInicio, QTime(0, 0, 0));
    p.VigenciaFim = QDateTime(e.VigenciaFim, QTime(23, 59, 59));
    p.ConsultaListaRestritiva = e.ConsultaListaRestritiva;
    return p;
}

TRecParamTratamentoImp ParamTratamento(const TEstadoImportarArquivo &e)
{
    TRecParamTratamentoImp p = e.Tratamento;
    // Any idSkill the state held is dropped. It is filled only for a search in the lot's own skill
    // with a skill chosen, so "all skills" sends it empty.
    p.idSkill.clear();
    if (e.BuscaSkill == TEstadoImportarArquivo::TBuscaSkill::ApenasLote) {
        // The skill comes from the new lot or from the lot being complemented, whichever was
        // chosen.
        const int skill = e.Lote == TEstadoImportarArquivo::TLote::Novo ? e.idSkillLote : e.idSkillLoteComplemento;
        if (skill > 0)
            p.idSkill = QString::number(skill);
    }
    return p;
}

} // namespace RegrasImportarArquivo
