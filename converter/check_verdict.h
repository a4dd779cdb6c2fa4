#pragma once

namespace daxie {

// What a check of written words against figures finds. match: the words read
// as the figures and break no rule (or not strictly checked); mismatch: they
// read as something else; unreadable: they have no reading; ruleBroken: they
// read as the figures but break a writing rule, under a strict check.
enum class CheckVerdict { match, mismatch, unreadable, ruleBroken };

}  // namespace daxie
