#pragma once

#include <QString>

class TDAO;
class TComandoDML;

// Runs a DELETE for `dao`; when the database refuses it because the row is
// still referenced, raises EErroBanco with `mensagemEmUso` (the row stays).
// Any other failure is raised as it came.
void ExcluirRegistroEmUso(TDAO &dao, const TComandoDML &comando, const QString &mensagemEmUso);
