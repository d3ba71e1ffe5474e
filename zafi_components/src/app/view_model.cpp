/*
 * Binds a model to its module once: _context is set before attached() runs, because container()
 * and navigator() dereference it and need it non-null.
 */
#include "zafi_components/src/app/view_model.h"

#include "zafi_components/src/app/module_context.h"

namespace zafi {

void ViewModel::attachTo(ModuleContext& context)
{
    if (_context)
        return;
    _context = &context;
    attached();
}

void ViewModel::componentComplete()
{
    attachTo(ModuleContext::of(this));
}

state::Container& ViewModel::container() const
{
    return _context->container();
}
Navigator& ViewModel::navigator() const
{
    return *_context->navigator();
}

} // namespace zafi
