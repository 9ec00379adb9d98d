/*
 * The ways a text can be aligned across its width.
 */
#pragma once

namespace kit {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

}  // namespace kit
