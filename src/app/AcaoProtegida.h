#pragma once

#include <QString>

#include <functional>

// The boundary of every slot, timer and event handler of the windows: runs
// `acao`, and whatever it throws (a lost database connection, a failed
// statement, any other failure) is logged and shown to the user with
// `titulo`, never passed on. A data-layer failure was logged where it
// happened and is only shown. Answers whether the action ran to its end.
bool ExecutarProtegido(const QString &titulo, const std::function<void()> &acao) noexcept;
