#pragma once
// An entity class of a LAN database over its base entity class: it also carries the LAN
// proxy it finds on entering, which the entity sender asks for through LanProxyLink.
#include "luEntProxy.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Entity.h"

template <class Base>
class WithLanProxy : public Base, public LanProxyLink {
public:
    using Base::Base;

    void notify(int code, Ov_Value* value) override
    {
        Base::notify(code, value);
        cacheProxy(code);
    }
    luEntProxy* lanProxy() const override { return proxy_; }

protected:
    void cacheProxy(int code)
    {
        if (code == kNotifyFirstRun)
            proxy_ = nullptr;
        else if (code == kNotifyEnter)
            proxy_ = dynamic_cast<luEntProxy*>(this->getObject(kTypeComponent, "luEntProxy"));
    }

private:
    luEntProxy* proxy_ = nullptr;  // not owned: the component "luEntProxy"
};
