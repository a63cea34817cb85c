/*
 * Keeps a definition's orders in an owned array, with lookup by name, editing and stream storage.
 * Edits through setOrder and addOrder end in sortOrders, which runs four exchange passes over
 * neighbouring orders. Reading keeps the stream's sequence, and swap and replaceOrder leave the
 * array unsorted.
 */
#include "dbmodel/OrderList.h"

#include <cstring>
#include <functional>

#include "dbmodel/RecordWord.h"

#include "foundation/DbScan.h"
#include "foundation/StringSearch.h"

namespace {
bool isDash(const OrderRep* order) { return strcmp(order->name, "-") == 0; }

// One exchange pass that starts again from the front after every swap.
void exchangePass(DArray<OrderRep>& orders, const std::function<bool(const OrderRep*, const OrderRep*)>& outOfOrder)
{
    // The test must be false for a pair that was just swapped, or the loop never ends. From c, b,
    // a the array goes through b, c, a and b, a, c to a, b, c, going back to the front after each
    // swap.
    int i = 0;
    while (i < orders.count - 1) {
        if (outOfOrder(orders.items[i], orders.items[i + 1])) {
            orders.swap(i, i + 1);
            i = 0;
        } else {
            ++i;
        }
    }
}
}  // namespace

OrderList::OrderList() : Root(77, "OrderList") {}

OrderList::OrderList(const char* name) : Root(77, name) {}

// The qualified call names this class's own clear, as virtual dispatch would not reach a derived
// one from a destructor anyway.
OrderList::~OrderList() { OrderList::clear(); }

void OrderList::clear() { orders.clear(1); }

void OrderList::write(FILE* file)
{
    fprintf(file, "%d\n", orders.count);
    for (int i = 0; i < orders.count; ++i)
        orders.items[i]->write(file);
}

void OrderList::read(FILE* file, int version)
{
    // Streams below version 50 are taken to hold no order block, so nothing is consumed.
    if (version < 50)
        return;
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* order = new OrderRep("");
        const long before = ftell(file);
        order->read(file, version);
        // A count larger than the real data ends here: an order that takes no byte is deleted, and
        // those read before it stay.
        if (!streamMovedOn(file, before)) {
            delete order;
            break;
        }
        orders.add(order);
    }
}

void OrderList::copyListTo(OrderList* dest) const
{
    if (!dest || dest == this)
        return;
    dest->orders.reset(0);
    copyRootTo(dest);
    for (int i = 0; i < orders.count; ++i) {
        dest->orders.add(new OrderRep(*orders.items[i]), 1);
        dest->sortOrders();
    }
}

OrderRep* OrderList::find(const char* orderName) const
{
    if (!orderName)
        return nullptr;
    for (int i = 0; i < orders.count; ++i)
        if (strcmp(orders.items[i]->name, orderName) == 0)
            return orders.items[i];
    return nullptr;
}

void OrderList::setOrder(const char* orderName, const char* text, int a, int b, const char* target,
                         const char* parameters, int fa, int fb)
{
    OrderRep* order = find(orderName);
    // An order named "-" is not updated in place: each call with that name adds another one, so
    // several can stand in the list.
    if (order && !isDash(order)) {
        order->set(text, a, b, target, parameters, fa, fb);
    } else {
        order = new OrderRep(orderName);
        order->set(text, a, b, target, parameters, fa, fb);
        orders.add(order, 1);
    }
    sortOrders();
}

void OrderList::addOrder(OrderRep* order)
{
    orders.add(order, 1);
    sortOrders();
}

void OrderList::removeOrder(const char* orderName) { removeOrderRep(find(orderName)); }

void OrderList::removeOrderRep(OrderRep* order)
{
    // A null order skips the loop, which lets removeOrder pass on a failed find unchecked.
    for (int i = 0; order && i < orders.count; ++i) {
        if (orders.items[i] == order) {
            orders.removeAt(i, 1);
            return;
        }
    }
}

int OrderList::replaceOrder(const char* orderName, OrderRep* order)
{
    for (int i = 0; orderName && i < orders.count; ++i) {
        if (orders.items[i] && strcmp(orders.items[i]->name, orderName) == 0) {
            // The former order is overwritten in the array without being deleted here; a null
            // replacement is followed by pack.
            orders.items[i] = order;
            if (!order)
                orders.pack();
            return 1;
        }
    }
    return 0;
}

int OrderList::swap(int i, int j) { return orders.swap(i, j); }

void OrderList::sortOrders()
{
    // Orders with a text first, by text; equal texts by name; then the others by name.
    // An order named "-" keeps its place among its neighbours of equal rank.
    exchangePass(orders, [](const OrderRep* a, const OrderRep* b) { return !a->hasText() && b->hasText(); });
    // Needs the first pass, which brings the orders with a text together so that neighbours can be
    // compared; the third pass in turn needs equal texts side by side.
    exchangePass(orders, [](const OrderRep* a, const OrderRep* b) {
        return a->hasText() && b->hasText() && strcmp(a->text, b->text) > 0;
    });
    exchangePass(orders, [](const OrderRep* a, const OrderRep* b) {
        return a->hasText() && b->hasText() && strEqual(a->text, b->text) && !isDash(a) && !isDash(b) &&
               strcmp(a->name, b->name) > 0;
    });
    // A "-" also acts as a barrier, since just neighbours are compared: without texts, c, -, a
    // stays as it is, while c, a becomes a, c.
    exchangePass(orders, [](const OrderRep* a, const OrderRep* b) {
        return !a->hasText() && !b->hasText() && !isDash(a) && !isDash(b) && strcmp(a->name, b->name) > 0;
    });
}
