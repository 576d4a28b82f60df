procedure GlobalVars;
var
  Greeting: String;
  Wines: Integer;
begin
end;
