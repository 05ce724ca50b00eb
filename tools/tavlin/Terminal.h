#pragma once

namespace tavlin::cli
{

/** True when standard error is an interactive terminal (progress output makes sense). */
bool standardErrorIsTerminal() noexcept;

} // namespace tavlin::cli
