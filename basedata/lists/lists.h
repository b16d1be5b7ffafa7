#pragma once

/// The small master lists that the bills pick from. Nobody but the menu needs their classes.
namespace quvex::basedata {

/// Those whose rows are a name and a remark.
void registerNameLists();
/// Those with further fields or a rule of their own.
void registerSimpleLists();
/// Departments, stores and stock positions.
void registerTreeLists();

} // namespace quvex::basedata
