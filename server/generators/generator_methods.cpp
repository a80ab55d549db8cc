#include "server/generators/generator_methods.h"

namespace kalvo::server {

QList<IglassesMethod> GeneratorMethods()
{
    return {};
}

} // namespace kalvo::server
