#pragma once
// One callable made of several lambdas, for std::visit: each alternative goes to the lambda
// that takes it.

namespace rondeka {

template <typename... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
// Spelt out for compilers that do not deduce an aggregate's arguments themselves.
template <typename... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

}  // namespace rondeka
