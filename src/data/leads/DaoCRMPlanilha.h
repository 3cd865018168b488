#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

#include <array>
#include <optional>

// The customer data of a lead (<%CAMP>.CRMPlanilha, one row a lead). The
// e-mail is kept trimmed and in lower case, both when read and when saved.
class TDaoCRMPlanilha : public TDAO
{
public:
    explicit TDaoCRMPlanilha(TDataModuleConexao *conexao = nullptr);

    // Both ids name the lead (the row's key); no filter finds nothing.
    int Selecionar(const QString &idCRMPlanilha, const QString &idPlanilha);

    void CarregarPropriedades() override;
    // Writes every column of the properties to the row of id_Planilha.
    bool Salvar() override;
    bool Excluir() override { return false; }

    static QString NormalizarEmail(const QString &email) { return email.trimmed().toLower(); }

    // Free values 0, 1, 3 and 4 (number 2 is not part of the record).
    static constexpr std::array<int, 4> NumerosValor{0, 1, 3, 4};

    qint64 id_Planilha = 0;
    QString crm_Codigo;
    QString crm_Nome;
    QString crm_CpfCnpj;
    QDateTime crm_DataNascimento;
    QString crm_Email;
    TRegSexo id_Sexo = TRegSexo::sxNenhum;
    QString crm_CodLeadFornecedor;
    QString crm_Fornecedor;
    QString crm_CodLeadOrigem;
    QString crm_Origem;
    QString crm_URL;
    QString crm_Obs;
    QString crm_Detalhes;
    std::array<QString, 10> crm_Info;                    // crm_Info0 .. crm_Info9
    std::array<std::optional<double>, 4> crm_Valor;      // crm_Valor0, 1, 3, 4
    std::array<QDateTime, 5> crm_Data;                   // crm_Data0 .. crm_Data4
    int id_CRMListaGen1 = 0;                             // 0: none

private:
    // The plain text columns, in the order of the column list.
    std::array<QString *, 10> Textos();
};
